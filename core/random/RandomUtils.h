#pragma once
// The framework's shared source of random choices, drawn from the engine's shared generator:
// numbers, signs and chances, picks from lists, weighted picks by index or by map key, shuffles,
// random strings and country codes. Main thread only.
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <ranges>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Random.h"

// Saves the engine generator's state, seeds it, and restores the saved state when it ends, so a
// seeded draw is reproducible and leaves every other sequence undisturbed.
class SeededRandomScope {
public:
    explicit SeededRandomScope(int seed) : saved_(engine::Random::state()) { engine::Random::InitState(seed); }
    ~SeededRandomScope() { engine::Random::state(saved_); }
    SeededRandomScope(const SeededRandomScope&) = delete;
    SeededRandomScope& operator=(const SeededRandomScope&) = delete;

private:
    engine::Random::State saved_;
};

namespace random_utils_detail {

// A double in [0, 1) narrowed to float; the few doubles just below 1 that round to 1.0f give the
// largest float below 1, so the result stays below 1.
float NarrowUnit(double unit);

// The walks of the weighted picks for a drawn `r` (see RandomUtils).
int WeightedIndexFor(std::span<const float> weights, float r);

template <class Map>
typename Map::key_type WeightedKeyFor(const Map& weights, typename Map::mapped_type r) {
    using Weight = typename Map::mapped_type;
    typename Map::key_type last{};
    if constexpr (std::is_floating_point_v<Weight>) {
        Weight running = 0;
        for (const auto& [key, weight] : weights) {
            running += weight;
            if (r < running) return key;
            last = key;
        }
    } else {
        // 32-bit sums wrap instead of overflowing.
        std::uint32_t running = 0;
        for (const auto& [key, weight] : weights) {
            running += static_cast<std::uint32_t>(weight);
            if (r < static_cast<int>(running)) return key;
            last = key;
        }
    }
    return last;
}

template <class Map>
typename Map::mapped_type WeightTotal(const Map& weights) {
    using Weight = typename Map::mapped_type;
    if constexpr (std::is_floating_point_v<Weight>) {
        Weight total = 0;
        for (const auto& entry : weights) total += entry.second;
        return total;
    } else {
        std::uint32_t total = 0;
        for (const auto& entry : weights) total += static_cast<std::uint32_t>(entry.second);
        return static_cast<Weight>(static_cast<std::int32_t>(total));
    }
}

}  // namespace random_utils_detail

class RandomUtils {
public:
    static constexpr int DefaultRandomStringLength = 16;
    static constexpr std::string_view DefaultRandomStringChars = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

    // The shared generator (the engine's).
    static engine::Random& Random();
    // Reseeds the shared generator.
    static void ChangeSeed(int seed);
    // Reseeds it with level * 229 + 139, computed in unsigned 32-bit arithmetic.
    static void ChangeSeedByLevel(int level);

    // The generator's four draws: a double in [0, 1); an int in [0, n) (0 when n is 0); an int in
    // [a, b) (a when a equals b); a non-negative int below 2^31 - 1. A negative n or a > b throws
    // std::invalid_argument.
    static double NextDouble();
    static int NextInt(int n);
    static int NextInt(int a, int b);
    static int NextInt();

    // A float in [0, 1).
    static float Float();
    // (maxValue - minValue) * Float() + minValue.
    static float Float(float minValue, float maxValue);
    // +1 when Float() < 0.5, else -1.
    static int Sign();
    // True when Float() < chance.
    static bool Bool(float chance);
    static int Int() { return NextInt(); }
    static int Int(int maxValue) { return NextInt(maxValue); }
    static int Int(int minValue, int maxValue) { return NextInt(minValue, maxValue); }

    // `length` characters, each drawn from `chars` in turn. An empty `chars` with a positive
    // length throws std::out_of_range; a negative length std::invalid_argument.
    static std::string String(int length = DefaultRandomStringLength,
                              std::string_view chars = DefaultRandomStringChars);

    // A point inside the unit circle (its edge included): pairs of the shared generator's
    // Range(-1, 1) drawn until one falls inside.
    static engine::Vector2 InsideUnitCircle() {
        for (;;) {
            const float x = engine::Random::Range(-1.0f, 1.0f);
            const float y = engine::Random::Range(-1.0f, 1.0f);
            if (x * x + y * y <= 1.0f) return {x, y};
        }
    }

    // The code of a country drawn from the country table.
    static std::string_view CountryCode();

    // An element drawn uniformly; an empty list throws std::out_of_range.
    template <std::ranges::random_access_range R>
    static std::ranges::range_reference_t<R> Element(R& elements) {
        return elements[CheckedIndex(std::ranges::size(elements))];
    }
    template <std::ranges::random_access_range R>
    static std::ranges::range_reference_t<R> RandomElement(R& elements) {
        return Element(elements);
    }

    // Removes an element drawn uniformly and returns it; an empty list throws std::out_of_range.
    template <class T, class A>
    static T RandomPop(std::vector<T, A>& list) {
        const std::size_t i = CheckedIndex(list.size());
        T element = std::move(list[i]);
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        return element;
    }

    // Fisher-Yates from the end, with a new generator seeded from the clock for each call: the
    // shared generator is neither used nor advanced.
    template <std::ranges::random_access_range R>
    static void Shuffle(R& list) {
        std::size_t n = std::ranges::size(list);
        std::uint64_t state = ShuffleSeed();
        while (n > 1) {
            const std::size_t k = static_cast<std::size_t>(NextShuffle(state) % n);
            --n;
            using std::swap;
            swap(list[k], list[n]);
        }
    }

    // An index drawn in proportion to the weights: r = total * Float() against the running sum;
    // the last index when the walk ends (so -1 for an empty list).
    static int WeightedRandom(std::span<const float> weights);
    static int GetWeightedRandomIndex(std::span<const float> weights) { return WeightedRandom(weights); }

    // A key drawn in proportion to its weight, walking the map in its iteration order: float
    // weights draw r = Float(0, total), int weights r = Int(0, total). The last key walked when the
    // walk ends; the empty key for an empty map.
    template <class Map>
    requires std::is_arithmetic_v<typename Map::mapped_type>
    static typename Map::key_type GetWeightedRandom(const Map& weights) {
        using Weight = typename Map::mapped_type;
        const Weight total = random_utils_detail::WeightTotal(weights);
        if constexpr (std::is_floating_point_v<Weight>) {
            const Weight r = static_cast<Weight>(Float(0.0f, static_cast<float>(total)));
            return random_utils_detail::WeightedKeyFor(weights, r);
        } else {
            static_assert(sizeof(Weight) <= sizeof(int), "integer weights are 32-bit");
            const Weight r = static_cast<Weight>(Int(0, static_cast<int>(total)));
            return random_utils_detail::WeightedKeyFor(weights, r);
        }
    }

private:
    static std::size_t CheckedIndex(std::size_t count);
    static std::uint64_t ShuffleSeed();
    static std::uint64_t NextShuffle(std::uint64_t& state);
};
