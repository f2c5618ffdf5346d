/*
 * Turns the raw 32-bit output of the engine generator into doubles, ints, floats and picks.
 * Integers take one raw value and NextDouble takes two; Float, Sign, Bool and WeightedRandom build
 * on NextDouble. The number of raw values a call uses is part of its behaviour, because it decides
 * what a seeded sequence yields next. The shuffle helpers at the end keep their own state and
 * leave the engine generator alone.
 */
#include "core/random/RandomUtils.h"

#include <chrono>
#include <cmath>
#include <limits>
#include <string>

#include "core/random/Country.h"

namespace random_utils_detail {

// For example, 1 - 2^-53 rounds to 1.0f as a float and is replaced by the float just below it.
float NarrowUnit(double unit) {
    const float f = static_cast<float>(unit);
    return f < 1.0f ? f : std::nextafter(1.0f, 0.0f);
}

// With weights {1, 0, 3} and r = 1 the sums are 1, 1 and 4, so index 2 is returned. The strict
// comparison means that a zero weight is not matched within the loop.
int WeightedIndexFor(std::span<const float> weights, float r) {
    float running = 0.0f;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        running += weights[i];
        if (r < running) return static_cast<int>(i);
    }
    return static_cast<int>(weights.size()) - 1;
}

}  // namespace random_utils_detail

engine::Random& RandomUtils::Random() {
    static engine::Random shared;
    return shared;
}

void RandomUtils::ChangeSeed(int seed) { engine::Random::InitState(seed); }

// Unsigned arithmetic wraps where int would overflow; level 1 gives 368 and level -1 gives -90.
void RandomUtils::ChangeSeedByLevel(int level) {
    const std::uint32_t seed = static_cast<std::uint32_t>(level) * 229u + 139u;
    engine::Random::InitState(static_cast<std::int32_t>(seed));
}

double RandomUtils::NextDouble() {
    // 53 random bits over 2^53.
    const std::uint64_t hi = engine::Random::NextUInt() >> 5;  // 27 bits
    const std::uint64_t lo = engine::Random::NextUInt() >> 6;  // 26 bits
    return static_cast<double>((hi << 26) | lo) * (1.0 / 9007199254740992.0);
}

int RandomUtils::NextInt(int n) {
    if (n < 0) throw std::invalid_argument("RandomUtils: the upper bound must not be negative");
    // Returns without drawing, so the sequence does not advance.
    if (n == 0) return 0;
    // Scales instead of taking a remainder: for n = 10 a raw value of 2^31 gives 5.
    return static_cast<int>((static_cast<std::uint64_t>(engine::Random::NextUInt()) * static_cast<std::uint64_t>(n)) >>
                            32);
}

int RandomUtils::NextInt(int a, int b) {
    if (a > b) throw std::invalid_argument("RandomUtils: minValue must not be greater than maxValue");
    if (a == b) return a;
    // Widened first because b - a can exceed int; the largest span, 2^32 - 1, still keeps the
    // product below within 64 bits.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - static_cast<std::int64_t>(a));
    const std::uint64_t offset = (static_cast<std::uint64_t>(engine::Random::NextUInt()) * span) >> 32;
    return static_cast<int>(static_cast<std::int64_t>(a) + static_cast<std::int64_t>(offset));
}

int RandomUtils::NextInt() { return NextInt(std::numeric_limits<int>::max()); }

float RandomUtils::Float() { return random_utils_detail::NarrowUnit(NextDouble()); }

float RandomUtils::Float(float minValue, float maxValue) { return (maxValue - minValue) * Float() + minValue; }

int RandomUtils::Sign() { return Float() < 0.5f ? 1 : -1; }

bool RandomUtils::Bool(float chance) { return Float() < chance; }

std::string RandomUtils::String(int length, std::string_view chars) {
    if (length < 0) throw std::invalid_argument("RandomUtils: the string length must not be negative");
    std::string text;
    text.reserve(static_cast<std::size_t>(length));
    for (int i = 0; i < length; ++i) text += chars[CheckedIndex(chars.size())];
    return text;
}

std::string_view RandomUtils::CountryCode() {
    const auto countries = Country::Countries();
    return Element(countries).Iso31661Alpha2Code();
}

int RandomUtils::WeightedRandom(std::span<const float> weights) {
    float total = 0.0f;
    for (float w : weights) total += w;
    return random_utils_detail::WeightedIndexFor(weights, total * Float());
}

std::size_t RandomUtils::CheckedIndex(std::size_t count) {
    if (count == 0) throw std::out_of_range("RandomUtils: the list is empty");
    // Keeps the cast to int below from changing the count.
    if (count > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        throw std::out_of_range("RandomUtils: the list is too long to draw from");
    return static_cast<std::size_t>(Int(0, static_cast<int>(count)));
}

std::uint64_t RandomUtils::ShuffleSeed() {
    return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
           static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

std::uint64_t RandomUtils::NextShuffle(std::uint64_t& state) {
    // splitmix64
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
