// Matchers: list normalisation, absent against empty lists, equality and hashing, texts and the
// one-component rule of building from matchers.
#include <gtest/gtest.h>

#include <optional>
#include <unordered_set>

#include "platform/ecs/tests/TestContext.h"

using namespace ecs::testing;
using L = std::optional<std::vector<int>>;

// A list that was never given reads as nullopt, which differs from an empty list, so the two
// untouched lists are checked for absence rather than size. The input {5, 3, 5} loses its repeat
// and comes back as {3, 5}. A matcher built from bare indices has no names to take over.
TEST(Matcher, BuildersSortAndDropRepeats) {
    auto m = ecs::AllOf<TestEntity>({5, 3, 5});
    EXPECT_EQ(m.allOfIndices(), L({3, 5}));
    EXPECT_EQ(m.anyOfIndices(), std::nullopt);
    EXPECT_EQ(m.noneOfIndices(), std::nullopt);
    EXPECT_EQ(m.componentNames(), nullptr);

    // The arguments carry indices 3, 1, 3 and must come out as 1, 3. The names are compared by
    // address, so an equal copy of the array would fail here.
    auto fromMatchers = ecs::AllOf(M(Lookup::Position), M(Lookup::Health), M(Lookup::Position));
    EXPECT_EQ(fromMatchers.allOfIndices(), L({Lookup::Health, Lookup::Position}));
    EXPECT_EQ(fromMatchers.componentNames(), &componentNames());  // the table's own array

    // indices() merges the lists of the different parts in ascending order: {1, 4} and {0, 2} give
    // 0, 1, 2, 4.
    auto m2 = ecs::AnyOf<TestEntity>({4, 1}).NoneOf({2, 0, 2});
    EXPECT_EQ(m2.anyOfIndices(), L({1, 4}));
    EXPECT_EQ(m2.noneOfIndices(), L({0, 2}));
    EXPECT_EQ(m2.indices(), (std::vector<int>{0, 1, 2, 4}));
}

TEST(Matcher, StepsChangeTheSameObjectAndItsEquality) {
    auto m = ecs::AllOf(M(Lookup::Health), M(Lookup::Position));
    // Copied before the step below, so it stays without a none-of list and can be compared with
    // the changed matcher.
    const auto bare = m;
    // This call has to come before NoneOf: the same query afterwards then shows that the step does
    // not leave the earlier merged list in use.
    EXPECT_EQ(m.indices(), (std::vector<int>{Lookup::Health, Lookup::Position}));  // caches the merged list
    auto& same = m.NoneOf(M(Lookup::Destroyed));
    EXPECT_EQ(&same, &m);
    EXPECT_EQ(m.indices(), (std::vector<int>{Lookup::Destroyed, Lookup::Health, Lookup::Position}));
    EXPECT_FALSE(m == bare);
    EXPECT_EQ(m.componentNames(), &componentNames());  // steps keep the matcher's own names
}

TEST(Matcher, EqualityAndHashIgnoreOrderAndNamesButNotAbsence) {
    const auto a = ecs::AllOf(M(Lookup::Position), M(Lookup::Health));
    const auto b = ecs::AllOf(M(Lookup::Health), M(Lookup::Position));
    const auto byIndex = ecs::AllOf<TestEntity>({Lookup::Position, Lookup::Health});  // no names
    EXPECT_TRUE(a == b);
    EXPECT_TRUE(a == byIndex);
    EXPECT_EQ(a.Hash(), b.Hash());
    EXPECT_EQ(a.Hash(), byIndex.Hash());

    // Absent differs from empty in every list position.
    const std::vector<TestMatcher> distinct{
        ecs::AllOf<TestEntity>(std::vector<int>{}),
        ecs::AnyOf<TestEntity>(std::vector<int>{}),
        ecs::AllOf<TestEntity>(std::vector<int>{}).AnyOf(std::vector<int>{}),
        ecs::AllOf<TestEntity>(std::vector<int>{}).NoneOf(std::vector<int>{}),
        TestMatcher{},
        ecs::AllOf<TestEntity>({1}),
        ecs::AnyOf<TestEntity>({1}),
        ecs::AllOf<TestEntity>({1}).NoneOf({2}),
        ecs::AllOf<TestEntity>({1, 2}),
    };
    // Unequal matchers may share a hash in general, but for this fixed set of nine the test
    // demands nine different values, so a hash that ignores absence or mixes up the list positions
    // fails.
    std::unordered_set<std::size_t> hashes;
    for (std::size_t i = 0; i < distinct.size(); ++i) {
        hashes.insert(distinct[i].Hash());
        // Running over the full square, not just the pairs with j above i, also checks each
        // matcher against itself and equality in both directions.
        for (std::size_t j = 0; j < distinct.size(); ++j)
            EXPECT_EQ(distinct[i] == distinct[j], i == j) << i << "," << j;
    }
    EXPECT_EQ(hashes.size(), distinct.size());
}

TEST(Matcher, Texts) {
    struct Case {
        TestMatcher matcher;
        const char* text;
    };
    // Components print in index order whatever the order of the arguments, so Position (3) and
    // Health (1) give "Health, Position". Without names the numbers are printed instead.
    const std::vector<Case> cases{
        {M(Lookup::Health), "AllOf(Health)"},
        {ecs::AllOf(M(Lookup::Position), M(Lookup::Health)).NoneOf(M(Lookup::Destroyed)),
         "AllOf(Health, Position).NoneOf(Destroyed)"},
        {ecs::AnyOf(M(Lookup::Velocity), M(Lookup::Name)), "AnyOf(Name, Velocity)"},  // no leading "."
        {ecs::AllOf(M(Lookup::Name)).AnyOf({Lookup::Tag, Lookup::Health}), "AllOf(Name).AnyOf(Health, Tag)"},
        {ecs::AllOf<TestEntity>({Lookup::Health}), "AllOf(1)"},
        {ecs::AnyOf<TestEntity>({3}).NoneOf({0}), "AnyOf(3).NoneOf(0)"},
        {ecs::AllOf<TestEntity>(std::vector<int>{}), "AllOf()"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.matcher.ToString(), c.text);
}

TEST(Matcher, MatchingWithAbsentAndEmptyLists) {
    TestContext ctx;
    TestEntity* e = ctx.CreateEntity();
    e->AddHealth(1);
    e->AddPosition(0, 0);
    struct Case {
        TestMatcher matcher;
        bool matches;
    };
    // The entity holds indices 1 and 3 only. The parts of a matcher have to hold together: in the
    // last case Health is present, but neither Name nor Tag is, so the any-of part rejects the
    // entity.
    const std::vector<Case> cases{
        {ecs::AllOf<TestEntity>(std::vector<int>{}), true},  // all-of nothing: every entity
        {ecs::AnyOf<TestEntity>(std::vector<int>{}), false},  // any-of nothing: no entity
        {ecs::AllOf<TestEntity>({Lookup::Health, Lookup::Position}), true},
        {ecs::AllOf<TestEntity>({Lookup::Health, Lookup::Name}), false},
        {ecs::AnyOf<TestEntity>({Lookup::Name, Lookup::Position}), true},
        {ecs::AllOf<TestEntity>({Lookup::Health}).NoneOf({Lookup::Position}), false},
        {ecs::AllOf<TestEntity>({Lookup::Health}).NoneOf(std::vector<int>{}), true},
        {ecs::AllOf<TestEntity>({Lookup::Health}).AnyOf({Lookup::Name, Lookup::Tag}), false},
    };
    for (const auto& c : cases) EXPECT_EQ(c.matcher.Matches(*e), c.matches) << c.matcher.ToString();
}

TEST(Matcher, BuildingFromMatchersNeedsOneComponentEach) {
    const auto two = ecs::AllOf(M(Lookup::Health), M(Lookup::Position));
    // A try block instead of EXPECT_THROW, because the message with the offending count is checked
    // too; FAIL is reached only when nothing was thrown.
    try {
        (void)ecs::AllOf(two, M(Lookup::Name));
        FAIL();
    } catch (const ecs::MatcherException& ex) {
        EXPECT_STREQ(ex.what(), "matcher.indices.Length must be 1 but was 2");
    }
    // Zero indices are refused just as two are.
    EXPECT_THROW((void)ecs::AnyOf(ecs::AllOf<TestEntity>(std::vector<int>{})), ecs::MatcherException);

    // A failed step leaves the matcher as it was.
    auto m = ecs::AllOf(M(Lookup::Health));
    EXPECT_THROW(m.NoneOf(two), ecs::MatcherException);
    // The list must still be absent, not merely empty, since the two compare as different.
    EXPECT_EQ(m.noneOfIndices(), std::nullopt);
    EXPECT_EQ(m.ToString(), "AllOf(Health)");
}

TEST(Matcher, ComponentNamesAreSetOnce) {
    auto m = ecs::AllOf<TestEntity>({1});
    m.componentNames(&componentNames());
    m.componentNames(&componentNames());  // the same list again is fine
    const std::vector<std::string> other{"A", "B"};
    EXPECT_THROW(m.componentNames(&other), ecs::MatcherComponentNamesException);
    // The refused list leaves no trace: index 1 still prints through the first array, where
    // "other" would give "B".
    EXPECT_EQ(m.ToString(), "AllOf(Health)");
}
