#pragma once
// The easing curves of movements and transitions: one function per curve over (from, to, t) with
// t in 0..1, built from a shape f(t, d) and the four ways of running it (in, out, in-out, out-in).
// Single precision; every curve gives exactly `from` at t <= 0 and exactly `to` at t >= 1.
#include "platform/engine/Math.h"

namespace Easing {
// The easing curves: Lerp, then In, Out, InOut and OutIn of each family in this order.
enum class EaseType : int {
    Lerp = 0,
    QuadIn,
    QuadOut,
    QuadInOut,
    QuadOutIn,
    CubicIn,
    CubicOut,
    CubicInOut,
    CubicOutIn,
    QuartIn,
    QuartOut,
    QuartInOut,
    QuartOutIn,
    QuintIn,
    QuintOut,
    QuintInOut,
    QuintOutIn,
    SineIn,
    SineOut,
    SineInOut,
    SineOutIn,
    ExpoIn,
    ExpoOut,
    ExpoInOut,
    ExpoOutIn,
    CircIn,
    CircOut,
    CircInOut,
    CircOutIn,
    ElasticIn,
    ElasticOut,
    ElasticInOut,
    ElasticOutIn,
    BackIn,
    BackOut,
    BackInOut,
    BackOutIn,
    BounceIn,
    BounceOut,
    BounceInOut,
    BounceOutIn,
};

// A shape: the eased fraction at time t of a run of length d (0 at t = 0, 1 at t = d).
using Shape = float (*)(float t, float d);

// The curve of `type` from `from` to `to` at t; a type outside the enumeration gives 0.
float Ease(EaseType type, float from, float to, float t);

// The ways of running a shape from b to b + c over a length d.
float In(Shape f, float t, float b, float c, float d);
float Out(Shape f, float t, float b, float c, float d);
float InOut(Shape f, float t, float b, float c, float d);
float OutIn(Shape f, float t, float b, float c, float d);

float Linear(float t, float d);
float Quad(float t, float d);
float Cubic(float t, float d);
float Quart(float t, float d);
float Quint(float t, float d);
float Sine(float t, float d);
float Expo(float t, float d);
float Circ(float t, float d);
float Elastic(float t, float d);
float Back(float t, float d);
float Bounce(float t, float d);

float Lerp(float from, float to, float t);
float QuadIn(float from, float to, float t);
float QuadOut(float from, float to, float t);
float QuadInOut(float from, float to, float t);
float QuadOutIn(float from, float to, float t);
float CubicIn(float from, float to, float t);
float CubicOut(float from, float to, float t);
float CubicInOut(float from, float to, float t);
float CubicOutIn(float from, float to, float t);
float QuartIn(float from, float to, float t);
float QuartOut(float from, float to, float t);
float QuartInOut(float from, float to, float t);
float QuartOutIn(float from, float to, float t);
float QuintIn(float from, float to, float t);
float QuintOut(float from, float to, float t);
float QuintInOut(float from, float to, float t);
float QuintOutIn(float from, float to, float t);
float SineIn(float from, float to, float t);
float SineOut(float from, float to, float t);
float SineInOut(float from, float to, float t);
float SineOutIn(float from, float to, float t);
float ExpoIn(float from, float to, float t);
float ExpoOut(float from, float to, float t);
float ExpoInOut(float from, float to, float t);
float ExpoOutIn(float from, float to, float t);
float CircIn(float from, float to, float t);
float CircOut(float from, float to, float t);
float CircInOut(float from, float to, float t);
float CircOutIn(float from, float to, float t);
float ElasticIn(float from, float to, float t);
float ElasticOut(float from, float to, float t);
float ElasticInOut(float from, float to, float t);
float ElasticOutIn(float from, float to, float t);
float BackIn(float from, float to, float t);
float BackOut(float from, float to, float t);
float BackInOut(float from, float to, float t);
float BackOutIn(float from, float to, float t);
float BounceIn(float from, float to, float t);
float BounceOut(float from, float to, float t);
float BounceInOut(float from, float to, float t);
float BounceOutIn(float from, float to, float t);

// The quadratic curve that starts at c (t = 0), is pulled toward b and ends at a (t = 1); t is
// clamped to 0..1.
engine::Vector2 Bezier(float t, engine::Vector2 a, engine::Vector2 b, engine::Vector2 c);
}  // namespace Easing
