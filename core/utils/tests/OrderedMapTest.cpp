/*
 * Exercises OrderedMap against a plain vector that holds the expected keys in insertion order.
 * Keys reads the map by iterating while at() goes through lookup, so the two views are checked
 * against each other after changes. Sizes on both sides of INDEX_FROM are used because the map
 * finds keys differently there. CountedKey and its hash measure how many key comparisons a large
 * map needs.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "core/utils/OrderedMap.h"

namespace {

// A key that counts how often two keys are compared.
struct CountedKey {
    int value = 0;
    // One counter serves all keys, so a test must set it to zero before it measures.
    static inline std::size_t comparisons = 0;
    bool operator==(const CountedKey& other) const {
        ++comparisons;
        return value == other.value;
    }
};

}  // namespace

// A specialization of std::hash cannot sit in the unnamed namespace, which is why that closes and
// reopens around it. It must come before the first map keyed by CountedKey.
template <>
struct std::hash<CountedKey> {
    std::size_t operator()(const CountedKey& key) const { return std::hash<int>()(key.value); }
};

namespace {

template <class Map>
std::vector<std::string> Keys(const Map& map) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : map) keys.push_back(key);
    return keys;
}

TEST(OrderedMapTest, KeepsInsertionOrderAndFindsEveryKeyOnBothSidesOfTheIndex) {
    for (const std::size_t count : {std::size_t{3}, OrderedMap<std::string, int>::INDEX_FROM - 1,
                                    OrderedMap<std::string, int>::INDEX_FROM, std::size_t{200}}) {
        SCOPED_TRACE(count);
        OrderedMap<std::string, int> map;
        std::vector<std::string> expected;
        for (std::size_t i = 0; i < count; ++i) {
            // 7919 shares no factor with 1000, so keys stay distinct for up to 1000 entries: k0,
            // k919, k838 and so on. A repeat would make emplace return false.
            const std::string key = "k" + std::to_string((i * 7919) % 1000);  // not in sorted order
            ASSERT_TRUE(map.emplace(key, static_cast<int>(i)).second);
            expected.push_back(key);
        }
        EXPECT_EQ(Keys(map), expected);
        for (std::size_t i = 0; i < count; ++i) EXPECT_EQ(map.at(expected[i]), static_cast<int>(i));
        EXPECT_FALSE(map.contains("absent"));
        EXPECT_THROW(map.at("absent"), std::out_of_range);

        // An existing key: emplace leaves it, insert_or_assign and [] change it in place.
        EXPECT_FALSE(map.emplace(expected[0], -1).second);
        EXPECT_EQ(map.at(expected[0]), 0);
        EXPECT_FALSE(map.insert_or_assign(expected[1], 42).second);
        // The third entry held 2 and becomes 3; this is why the smallest size tried is three.
        map[expected[2]] += 1;
        EXPECT_EQ(map.at(expected[1]), 42);
        EXPECT_EQ(map.at(expected[2]), 3);
        EXPECT_EQ(map["new"], 0);
        expected.push_back("new");
        EXPECT_EQ(Keys(map), expected);
        EXPECT_EQ(map.size(), count + 1);
    }
}

TEST(OrderedMapTest, EraseKeepsTheOrderOfTheRestAndEveryLookupRight) {
    OrderedMap<std::string, int> map;
    std::vector<std::string> expected;
    for (int i = 0; i < 40; ++i) {
        map.insert_or_assign("k" + std::to_string(i), i);
        expected.push_back("k" + std::to_string(i));
    }
    // From the front, the middle and the end, down past the size where the index is dropped.
    std::size_t step = 0;
    while (!expected.empty()) {
        const std::size_t choice = step++ % 3;
        // With 40 entries the first three erasures take index 0, then 39 / 2 = 19, then the last
        // of 38, index 37.
        const std::size_t at = choice == 0 ? 0 : choice == 1 ? expected.size() / 2 : expected.size() - 1;
        ASSERT_EQ(map.erase(expected[at]), 1u);
        EXPECT_EQ(map.erase(expected[at]), 0u);
        expected.erase(expected.begin() + static_cast<std::ptrdiff_t>(at));
        ASSERT_EQ(Keys(map), expected);
        // The value is the number in the key, so "k12" must still give 12 after entries before it
        // have gone.
        for (const std::string& key : expected) ASSERT_EQ(map.at(key), std::stoi(key.substr(1))) << key;
    }
    // Erasing through an iterator returns the next entry; a key erased can come back at the end.
    map = {{"a", 1}, {"b", 2}, {"c", 3}};
    auto next = map.erase(map.find("a"));
    EXPECT_EQ(next->first, "b");
    map["a"] = 4;
    EXPECT_EQ(Keys(map), (std::vector<std::string>{"b", "c", "a"}));
    map.clear();
    EXPECT_TRUE(map.empty());
    EXPECT_FALSE(map.contains("b"));
}

TEST(OrderedMapTest, EqualityIsOfTheEntriesInOrder) {
    OrderedMap<std::string, int> a{{"x", 1}, {"y", 2}};
    OrderedMap<std::string, int> b{{"y", 2}, {"x", 1}};
    EXPECT_NE(a, b);
    // Erasing and adding "y" again moves it behind "x", which gives b the order of a.
    b.erase("y");
    b["y"] = 2;
    EXPECT_EQ(a, b);
    OrderedMap<std::string, int> big;
    for (int i = 0; i < 30; ++i) big[std::to_string(i)] = i;
    OrderedMap<std::string, int> copy = big;
    EXPECT_EQ(copy, big);
    copy.erase("0");
    EXPECT_EQ(copy.at("29"), 29);
    EXPECT_EQ(big.at("0"), 0) << "a copy has an index of its own";
}

TEST(OrderedMapTest, BuildingALargeMapComparesKeysLinearly) {
    const int count = 5000;
    CountedKey::comparisons = 0;
    OrderedMap<CountedKey, int> map;
    for (int i = 0; i < count; ++i) map.emplace(CountedKey{i}, i);
    for (int i = 0; i < count; ++i) ASSERT_EQ(map.at(CountedKey{i}), i);
    // The 5000 insertions and 5000 lookups may use fewer than 50,000 comparisons; scanning for
    // duplicates while building would take about 12.5 million.
    EXPECT_LT(CountedKey::comparisons, std::size_t{10} * count);
}

}  // namespace
