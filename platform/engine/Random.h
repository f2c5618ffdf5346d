#pragma once
// The shared random generator of the engine: xorshift128 (Marsaglia, 2003) over four 32-bit words.
// InitState(seed) fills the words as x = seed, then each next word = previous * 1812433253 + 1.
// Without a seed the state comes from the system's entropy at first use. Deterministic for a seed;
// state() and state(State) save and restore it exactly. Main thread only.
#include <cstdint>

namespace engine {

class Random {
public:
    struct State {
        uint32_t s0 = 0, s1 = 0, s2 = 0, s3 = 0;
        bool operator==(const State&) const = default;
    };

    static void InitState(int32_t seed);
    static State state();
    static void state(const State& s);

    // A float in [0, 1], both ends included: the next 23 bits over 2^23 - 1.
    static float value();
    // min + (max - min) * value(), in [min, max] (either order) for every pair of finite bounds:
    // a span beyond the float range is taken in double, and a rounding past a bound is clamped.
    static float Range(float min, float max);
    // An int in [min, max) when min < max; in (max, min] when max < min; min when equal.
    static int32_t Range(int32_t min, int32_t max);

    // The next raw 32-bit output.
    static uint32_t NextUInt();
};

}  // namespace engine
