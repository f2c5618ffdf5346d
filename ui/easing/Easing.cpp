/*
 * Computes eased values in two layers. A shape gives the fraction covered at time t of a length d,
 * and In, Out, InOut and OutIn turn it into a run from b to b + c. The named curves pass one of
 * these four and a shape to Run, which fixes d at 1 and answers the ends itself. Ease picks a
 * named curve by its enumeration value. Nothing here keeps state between calls.
 */
#include "ui/easing/Easing.h"

#include <algorithm>
#include <cmath>

namespace Easing {
namespace {

constexpr float HALF_PI = 1.5707964f;
constexpr float TWO_PI = 6.2831855f;

using Runner = float (*)(Shape, float, float, float, float);

// Runs a shape over d = 1 from `from` to `to`, answering the ends with the given values themselves:
// b + (to - from) can differ from `to` in the last bit, and the ends must be exact.
float Run(Runner run, Shape f, float from, float to, float t) {
    if (t >= 1.0f) return to;
    if (t <= 0.0f) return from;
    return run(f, t, from, to - from, 1.0f);
}

// Four arcs of one parabola, each shifted to its own low point and raised so that neighbours meet
// at 1. For y = 0.5 the second arc gives 7.5625 * 0.04545^2 + 0.75, about 0.765625.
float Bounced(float y) {
    if (y < 0.36363637f) return 7.5625f * y * y;
    if (y < 0.72727275f) {
        y -= 0.54545456f;
        return 7.5625f * y * y + 0.75f;
    }
    if (y < 0.90909094f) {
        y -= 0.8181818f;
        return 7.5625f * y * y + 0.9375f;
    }
    y -= 0.95454544f;
    return 7.5625f * y * y + 0.984375f;
}

}  // namespace

// Both ends are answered before the shape is called, so shapes see only times inside the run. With
// d = 0 one of the two tests always holds for an ordinary t, and no shape divides by zero.
float In(Shape f, float t, float b, float c, float d) {
    if (t >= d) return b + c;
    if (t <= 0.0f) return b;
    return b + c * f(t, d);
}

// Runs the shape backward from the end. A quad at t = 3 of d = 4, from 10 by 16, gives 26 - 16 *
// (1/4)^2 = 25.
float Out(Shape f, float t, float b, float c, float d) {
    if (t >= d) return b + c;
    if (t <= 0.0f) return b;
    return (b + c) - c * f(d - t, d);
}

// Each half runs at double speed over half the change. At t = d / 2 the second half starts at time
// 0 and returns b + c / 2, so the halves join there for every shape.
float InOut(Shape f, float t, float b, float c, float d) {
    if (t >= d) return b + c;
    if (t <= 0.0f) return b;
    if (t < d / 2.0f) return In(f, 2.0f * t, b, c / 2.0f, d);
    return Out(f, 2.0f * t - d, b + c / 2.0f, c / 2.0f, d);
}

float OutIn(Shape f, float t, float b, float c, float d) {
    if (t >= d) return b + c;
    if (t <= 0.0f) return b;
    if (t < d / 2.0f) return Out(f, 2.0f * t, b, c / 2.0f, d);
    return In(f, 2.0f * t - d, b + c / 2.0f, c / 2.0f, d);
}

float Linear(float t, float d) { return t / d; }

float Quad(float t, float d) {
    const float x = t / d;
    return x * x;
}

float Cubic(float t, float d) {
    const float x = t / d;
    return x * x * x;
}

float Quart(float t, float d) {
    const float x = t / d;
    return x * x * x * x;
}

float Quint(float t, float d) {
    const float x = t / d;
    return x * x * x * x * x;
}

float Sine(float t, float d) { return 1.0f - std::cos(t / d * HALF_PI); }

// At t = 0 this is 2^-10 and not 0; the exact start comes from the end tests in the callers.
float Expo(float t, float d) { return std::exp2(10.0f * (t / d - 1.0f)); }

// Needs t within 0..d: past d the root would be taken of a negative number.
float Circ(float t, float d) {
    const float x = t / d;
    return 1.0f - std::sqrt(1.0f - x * x);
}

// A sine of period p under a growing exponential; the quarter-period shift makes it exactly one
// crest at t = d. It swings below 0 on the way: halfway it is -0.015625.
float Elastic(float t, float d) {
    const float p = 0.3f * d;
    const float u = t / d - 1.0f;
    return -std::exp2(10.0f * u) * std::sin((u * d - p / 4.0f) * TWO_PI / p);
}

// Negative until x is about 0.63, so the curve first moves away from its target; at x = 0.5 it is
// -0.0876975.
float Back(float t, float d) {
    const float x = t / d;
    return x * x * (2.70158f * x - 1.70158f);
}

// Mirrored to fit the other shapes, which start slowly. Out mirrors it again, so BounceOut follows
// Bounced itself.
float Bounce(float t, float d) { return 1.0f - Bounced(1.0f - t / d); }

// Name serves twice, as the prefix of the four functions and as the shape passed to Run, so a
// family needs a shape of that very name declared before it.
#define GAME_EASING_FAMILY(Name)                                                               \
    float Name##In(float from, float to, float t) { return Run(In, Name, from, to, t); }       \
    float Name##Out(float from, float to, float t) { return Run(Out, Name, from, to, t); }     \
    float Name##InOut(float from, float to, float t) { return Run(InOut, Name, from, to, t); } \
    float Name##OutIn(float from, float to, float t) { return Run(OutIn, Name, from, to, t); }

GAME_EASING_FAMILY(Quad)
GAME_EASING_FAMILY(Cubic)
GAME_EASING_FAMILY(Quart)
GAME_EASING_FAMILY(Quint)
GAME_EASING_FAMILY(Sine)
GAME_EASING_FAMILY(Expo)
GAME_EASING_FAMILY(Circ)
GAME_EASING_FAMILY(Elastic)
GAME_EASING_FAMILY(Back)
GAME_EASING_FAMILY(Bounce)
#undef GAME_EASING_FAMILY

float Lerp(float from, float to, float t) { return Run(In, Linear, from, to, t); }

float Ease(EaseType type, float from, float to, float t) {
    using Curve = float (*)(float, float, float);
    // Indexed by the enumeration's values.
    static constexpr Curve CURVES[] = {
        Lerp,      QuadIn,    QuadOut,    QuadInOut,   QuadOutIn,    CubicIn,      CubicOut,   CubicInOut, CubicOutIn,
        QuartIn,   QuartOut,  QuartInOut, QuartOutIn,  QuintIn,      QuintOut,     QuintInOut, QuintOutIn, SineIn,
        SineOut,   SineInOut, SineOutIn,  ExpoIn,      ExpoOut,      ExpoInOut,    ExpoOutIn,  CircIn,     CircOut,
        CircInOut, CircOutIn, ElasticIn,  ElasticOut,  ElasticInOut, ElasticOutIn, BackIn,     BackOut,    BackInOut,
        BackOutIn, BounceIn,  BounceOut,  BounceInOut, BounceOutIn,
    };
    // Catches a missing or extra entry, but not two entries in the wrong order.
    static_assert(std::size(CURVES) == static_cast<std::size_t>(EaseType::BounceOutIn) + 1);
    const int index = static_cast<int>(type);
    if (index < 0 || index >= static_cast<int>(std::size(CURVES))) return 0.0f;
    return CURVES[index](from, to, t);
}

// Interpolates twice: p moves from c to b, q from b to a, and the result moves from p to q.
engine::Vector2 Bezier(float t, engine::Vector2 a, engine::Vector2 b, engine::Vector2 c) {
    t = std::clamp(t, 0.0f, 1.0f);
    const engine::Vector2 p = c + (b - c) * t;
    const engine::Vector2 q = b + (a - b) * t;
    return p + (q - p) * t;
}

}  // namespace Easing
