/*
 * Exercises the random helpers through fixed seeds, hand-chosen draw values and repeated draws,
 * then checks the country table they pick codes from. The shared generator keeps its state between
 * calls, so tests that compare sequences reseed right before drawing, and tests of scoped seeding
 * and shuffling compare the state before and after. The weighted walks are tested twice: directly
 * with a given draw, and through the public functions with weights that leave a single possible
 * result.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/random/Country.h"
#include "core/random/RandomUtils.h"
#include "platform/engine/Random.h"

namespace {

using random_utils_detail::WeightedIndexFor;
using random_utils_detail::WeightedKeyFor;

// Each call advances the shared generator by its draws, so two results match only when the same
// seed is set before each call.
std::vector<int> Draws(int count) {
    std::vector<int> out;
    for (int i = 0; i < count; ++i) out.push_back(RandomUtils::Int());
    return out;
}

TEST(RandomUtilsTest, ChangeSeedByLevelSeedsWithLevelTimes229Plus139) {
    RandomUtils::ChangeSeedByLevel(3);
    const auto byLevel = Draws(4);
    // 3 * 229 + 139 = 826, so both seeds must start the same sequence.
    RandomUtils::ChangeSeed(826);
    EXPECT_EQ(byLevel, Draws(4));

    // Large levels wrap in 32 bits instead of overflowing.
    RandomUtils::ChangeSeedByLevel(INT_MAX);
    const auto wrapped = Draws(4);
    // The multiplication is done in unsigned because signed overflow is undefined. Here it wraps
    // to 2147483558, which fits an int again.
    RandomUtils::ChangeSeed(static_cast<int>(static_cast<unsigned>(INT_MAX) * 229u + 139u));
    EXPECT_EQ(wrapped, Draws(4));
}

TEST(RandomUtilsTest, SeededScopeDrawsReproduciblyAndRestoresTheState) {
    RandomUtils::ChangeSeed(11);
    const auto before = engine::Random::state();
    std::vector<int> first;
    {
        // The inner block matters: the earlier state comes back when the scope object is
        // destroyed, so the check has to stand after the closing brace.
        SeededRandomScope seeded(5);
        first = Draws(3);
    }
    EXPECT_EQ(engine::Random::state(), before);
    // Leaves the scope by an exception, so the state must be restored during stack unwinding too.
    // The same seed also has to repeat the first three draws.
    try {
        SeededRandomScope seeded(5);
        EXPECT_EQ(Draws(3), first);
        throw std::runtime_error("draw failed");
    } catch (const std::runtime_error&) {}
    EXPECT_EQ(engine::Random::state(), before);
}

TEST(RandomUtilsTest, WeightedIndexWalk) {
    struct Case {
        std::vector<float> weights;
        float r;
        int expected;
    };
    // The draw r falls to the first entry whose running total exceeds it. With {0, 0, 5} and r = 0
    // the totals are 0, 0, 5, so the zero weights are passed over and index 2 wins. When no total
    // exceeds r, the last index is the answer, and an empty list gives -1.
    const Case cases[] = {
        {{0, 0, 5}, 0.0f, 2}, {{0, 0, 5}, 4.99f, 2}, {{0, 0}, 0.0f, 1}, {{}, 0.0f, -1},
        {{1, 1}, 0.0f, 0},    {{1, 1}, 1.0f, 1},     {{1, 0}, 1.0f, 1},  // fall-through only when r reaches the total
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WeightedIndexFor(c.weights, c.r), c.expected) << "r=" << c.r;
    }
    // Only one entry has a positive weight, so the result is certain whatever state the generator
    // is in.
    for (int i = 0; i < 200; ++i) {
        ASSERT_EQ(RandomUtils::WeightedRandom(std::vector<float>{0, 0, 5}), 2);
        ASSERT_EQ(RandomUtils::GetWeightedRandomIndex(std::vector<float>{}), -1);
    }
}

TEST(RandomUtilsTest, WeightedKeyWalk) {
    using FloatMap = nlohmann::ordered_map<std::string, float>;
    using IntMap = nlohmann::ordered_map<std::string, int>;
    EXPECT_EQ(WeightedKeyFor(FloatMap{{"a", 0}, {"b", 1}}, 0.0f), "b");
    // With all weights zero no entry can exceed the draw, so the walk ends on the last key.
    EXPECT_EQ(WeightedKeyFor(FloatMap{{"a", 0}, {"b", 0}}, 0.0f), "b");
    EXPECT_EQ(WeightedKeyFor(FloatMap{}, 0.0f), "");
    EXPECT_EQ(WeightedKeyFor(IntMap{{"a", 1}, {"b", 1}}, 0), "a");
    // Weights 1 and 1 give "a" the draw 0 and "b" the draw 1, as each entry's range excludes its
    // upper end.
    EXPECT_EQ(WeightedKeyFor(IntMap{{"a", 1}, {"b", 1}}, 1), "b");
    // The walk follows the map's own order: a sorted map walks "a" first whatever was inserted first.
    EXPECT_EQ(WeightedKeyFor(std::map<std::string, int>{{"b", 1}, {"a", 1}}, 0), "a");
    EXPECT_EQ(WeightedKeyFor(IntMap{{"b", 1}, {"a", 1}}, 0), "b");

    for (int i = 0; i < 200; ++i) {
        ASSERT_EQ(RandomUtils::GetWeightedRandom(FloatMap{{"a", 0}, {"b", 1}, {"c", 0}}), "b");
        ASSERT_EQ(RandomUtils::GetWeightedRandom(IntMap{{"a", 0}, {"b", 3}, {"c", 0}}), "b");
        ASSERT_EQ(RandomUtils::GetWeightedRandom(IntMap{}), "");
    }
}

TEST(RandomUtilsTest, DrawsStayInTheirRanges) {
    RandomUtils::ChangeSeed(7);
    for (int i = 0; i < 2000; ++i) {
        const float f = RandomUtils::Float();
        ASSERT_GE(f, 0.0f);
        ASSERT_LT(f, 1.0f);
        const float g = RandomUtils::Float(-2.0f, 3.0f);
        ASSERT_GE(g, -2.0f);
        ASSERT_LT(g, 3.0f);
        const int n = RandomUtils::Int(-3, 4);
        ASSERT_GE(n, -3);
        ASSERT_LT(n, 4);
        // The width of this range does not fit in an int. Only the upper bound is checked, since
        // no int lies below INT_MIN.
        const int full = RandomUtils::Int(INT_MIN, INT_MAX);
        ASSERT_LT(full, INT_MAX);
        ASSERT_GE(RandomUtils::Int(), 0);
        ASSERT_LT(RandomUtils::Int(), INT_MAX);
        const int s = RandomUtils::Sign();
        ASSERT_TRUE(s == 1 || s == -1);
    }
    // Equal bounds are accepted and give that bound, although the upper end is otherwise excluded.
    EXPECT_EQ(RandomUtils::Int(5, 5), 5);
    EXPECT_EQ(RandomUtils::Int(0), 0);
    EXPECT_FALSE(RandomUtils::Bool(0.0f));
    EXPECT_TRUE(RandomUtils::Bool(1.0f));
    // A double just below 1 rounds to 1.0f when narrowed; the draw still stays below 1.
    EXPECT_LT(random_utils_detail::NarrowUnit(0.99999999999), 1.0f);
    // 0.5 is exact in both types, so narrowing must leave it unchanged.
    EXPECT_EQ(random_utils_detail::NarrowUnit(0.5), 0.5f);
}

TEST(RandomUtilsTest, StringsDrawFromTheirAlphabet) {
    const std::string text = RandomUtils::String(4, "AB");
    ASSERT_EQ(text.size(), 4u);
    EXPECT_EQ(text.find_first_not_of("AB"), std::string::npos);

    const std::string byDefault = RandomUtils::String();
    ASSERT_EQ(byDefault.size(), 16u);
    EXPECT_EQ(byDefault.find_first_not_of(RandomUtils::DefaultRandomStringChars), std::string::npos);
    EXPECT_EQ(RandomUtils::String(0, ""), "");
}

TEST(RandomUtilsTest, MisuseThrows) {
    std::vector<int> empty;
    EXPECT_THROW(RandomUtils::Element(empty), std::out_of_range);
    EXPECT_THROW(RandomUtils::RandomElement(empty), std::out_of_range);
    EXPECT_THROW(RandomUtils::RandomPop(empty), std::out_of_range);
    EXPECT_THROW(RandomUtils::String(3, ""), std::out_of_range);
    EXPECT_THROW(RandomUtils::String(-1), std::invalid_argument);
    // Reversed bounds throw, unlike the equal bounds accepted above.
    EXPECT_THROW(RandomUtils::Int(2, 1), std::invalid_argument);
    EXPECT_THROW(RandomUtils::Int(-1), std::invalid_argument);
    // Negative integer weights make a negative total, which is no valid range.
    EXPECT_THROW(RandomUtils::GetWeightedRandom(nlohmann::ordered_map<std::string, int>{{"a", -2}}),
                 std::invalid_argument);
}

TEST(RandomUtilsTest, PickAndPopTakeListElements) {
    std::vector<std::string> list{"x", "y", "z"};
    const std::string picked = RandomUtils::Element(list);
    EXPECT_NE(std::find(list.begin(), list.end(), picked), list.end());

    const std::string popped = RandomUtils::RandomPop(list);
    EXPECT_EQ(list.size(), 2u);
    // The elements are distinct, so not finding the popped one proves that it was the one removed.
    EXPECT_EQ(std::find(list.begin(), list.end(), popped), list.end());
}

TEST(RandomUtilsTest, ShuffleKeepsTheElementsAndLeavesTheSharedGeneratorAlone) {
    std::vector<int> list(50);
    for (int i = 0; i < 50; ++i) list[i] = i;
    const auto before = engine::Random::state();
    RandomUtils::Shuffle(list);
    // A shuffle must not consume shared draws, or it would shift every seeded sequence that
    // follows it.
    EXPECT_EQ(engine::Random::state(), before);
    std::vector<int> sorted = list;
    std::sort(sorted.begin(), sorted.end());
    // Sorting back to 0..49 shows that nothing was lost or duplicated. The shuffled order itself
    // is not checked, since any permutation is a valid outcome.
    for (int i = 0; i < 50; ++i) ASSERT_EQ(sorted[i], i);

    std::vector<int> one{1};
    RandomUtils::Shuffle(one);
    EXPECT_EQ(one, std::vector<int>{1});
}

TEST(CountryTest, TableAsOf2017) {
    const auto countries = Country::Countries();
    ASSERT_EQ(countries.size(), 249u);
    EXPECT_EQ(countries.front().Iso31661Alpha2Code(), "AF");
    EXPECT_EQ(countries[1].Iso31661Alpha2Code(), "AX");
    EXPECT_EQ(countries[1].Name(), "\u00C5land Islands");
    EXPECT_EQ(countries.back().Iso31661Alpha2Code(), "ZW");

    struct Entry {
        const Country& country;
        const char* name;
        const char* code;
    };
    const Entry entries[] = {
        {Country::AlandIslands, "\u00C5land Islands", "AX"},
        {Country::CotedIvoire, "C\u00F4te d'Ivoire", "CI"},
        {Country::UnitedStatesOfAmerica, "United States of America", "US"},
        {Country::Czechia, "Czechia", "CZ"},
        {Country::Swaziland, "Swaziland", "SZ"},
        {Country::MacedoniaTheFormerYugoslavRepublicOf, "Macedonia (the former Yugoslav Republic of)", "MK"},
        {Country::TaiwanProvinceOfChina, "Taiwan, Province of China", "TW"},
        {Country::UnitedKingdomOfGreatBritainAndNorthernIreland, "United Kingdom of Great Britain and Northern Ireland",
         "GB"},
    };
    for (const auto& e : entries) {
        EXPECT_EQ(e.country.Name(), e.name);
        EXPECT_EQ(e.country.Iso31661Alpha2Code(), e.code);
    }

    std::set<std::string_view> codes;
    for (const auto& c : countries) {
        const auto code = c.Iso31661Alpha2Code();
        // The length is asserted first because the next check indexes both characters.
        ASSERT_EQ(code.size(), 2u);
        ASSERT_TRUE(code[0] >= 'A' && code[0] <= 'Z' && code[1] >= 'A' && code[1] <= 'Z') << code;
        codes.insert(code);
    }
    // As many distinct codes as table entries means that no two countries share a code.
    EXPECT_EQ(codes.size(), 249u);
    for (int i = 0; i < 50; ++i) ASSERT_TRUE(codes.count(RandomUtils::CountryCode()));
}

}  // namespace
