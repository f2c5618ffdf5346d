#include "platform/engine/Random.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace engine {

namespace {
Random::State MakeState(uint32_t seed) {
    Random::State s;
    s.s0 = seed;
    s.s1 = s.s0 * 1812433253u + 1u;
    s.s2 = s.s1 * 1812433253u + 1u;
    s.s3 = s.s2 * 1812433253u + 1u;
    return s;
}

Random::State& Current() {
    static Random::State s = MakeState(std::random_device{}());
    return s;
}
}  // namespace

void Random::InitState(int32_t seed) { Current() = MakeState(static_cast<uint32_t>(seed)); }
Random::State Random::state() { return Current(); }
void Random::state(const State& s) {
    // An all-zero state would stay zero for ever; treat it as seed 0.
    Current() = (s.s0 | s.s1 | s.s2 | s.s3) ? s : MakeState(0);
}

uint32_t Random::NextUInt() {
    State& s = Current();
    uint32_t t = s.s0 ^ (s.s0 << 11);
    s.s0 = s.s1;
    s.s1 = s.s2;
    s.s2 = s.s3;
    s.s3 = s.s3 ^ (s.s3 >> 19) ^ t ^ (t >> 8);
    return s.s3;
}

float Random::value() { return static_cast<float>(NextUInt() & 0x7FFFFFu) / 8388607.0f; }

float Random::Range(float min, float max) {
    const float t = value();
    const float span = max - min;
    // The float formula where the span fits a float, so that seeded sequences stay as they were;
    // bounds further apart than the largest float are spanned in double.
    const float drawn =
        std::isfinite(span)
            ? min + span * t
            : static_cast<float>(static_cast<double>(min) + (static_cast<double>(max) - static_cast<double>(min)) * t);
    // Rounding can step past a bound; the draw stays between them.
    return std::clamp(drawn, std::fmin(min, max), std::fmax(min, max));
}

int32_t Random::Range(int32_t min, int32_t max) {
    if (min == max) return min;
    // Unsigned arithmetic: the span of any two int32 values fits in 32 bits without overflow.
    if (min < max) {
        const uint32_t span = static_cast<uint32_t>(max) - static_cast<uint32_t>(min);
        return static_cast<int32_t>(static_cast<uint32_t>(min) + NextUInt() % span);
    }
    const uint32_t span = static_cast<uint32_t>(min) - static_cast<uint32_t>(max);
    return static_cast<int32_t>(static_cast<uint32_t>(min) - NextUInt() % span);
}

}  // namespace engine
