/*
 * Checks how a StateID, which keeps a separate field per kind of state, is compared with a bound
 * value and filled from one. The binding type passed beside the value chooses the field; with a
 * float type or none, nothing matches. Matches and Equals part ways on a flags enumeration: the
 * first asks whether the value contains the id's bits, the second wants the same number.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ui/binding/StateID.h"

// Stands at global scope with its specialization, because a template can't be specialized from
// inside the unnamed namespace below.
enum class Moves {
    None = 0,
    Walk = 1,
    Run = 2,
    Jump = 4
};
template <>
inline constexpr bool IsFlagsEnumeration<Moves> = true;

namespace {

enum class Tab {
    Shop = 1,
    Run = 2,
    Bag = 6
};

TEST(StateIDTest, MatchesByTheBoundMembersType) {
    struct Case {
        StateID id;
        BindingValue value;
        const BindingType* type;
        bool matches;
    };
    // Builds an id with one field set and the others left at their defaults.
    auto id = [](auto set) {
        StateID s;
        set(s);
        return s;
    };
    // One id serves both enumerations and so shows the two rules apart: Moves 6 matches because 6
    // & 2 is 2, while Tab::Bag, also 6, fails because 6 is not 2.
    const StateID two = id([](StateID& s) { s.idEnum = 2; });
    const std::vector<Case> cases{
        {id([](StateID& s) { s.idInt = 3; }), 3, &BindingType::Of<int>(), true},
        {id([](StateID& s) { s.idInt = 3; }), 4, &BindingType::Of<int>(), false},
        {id([](StateID& s) { s.idString = "gold"; }), std::string("gold"), &BindingType::Of<std::string>(), true},
        {id([](StateID& s) { s.idString = "gold"; }), std::string("Gold"), &BindingType::Of<std::string>(), false},
        {id([](StateID& s) { s.idBool = true; }), true, &BindingType::Of<bool>(), true},
        {id([](StateID& s) { s.idBool = true; }), false, &BindingType::Of<bool>(), false},
        // A flags enumeration: every bit of the id set in the value.
        {two, Moves::Run, &BindingType::Of<Moves>(), true},
        {two, static_cast<Moves>(3), &BindingType::Of<Moves>(), true},
        {two, static_cast<Moves>(6), &BindingType::Of<Moves>(), true},
        {two, Moves::Walk, &BindingType::Of<Moves>(), false},
        // Any other enumeration by equal value.
        {two, Tab::Run, &BindingType::Of<Tab>(), true},
        {two, Tab::Bag, &BindingType::Of<Tab>(), false},
        // Other types, nothing, and a value of another type than the member's never match.
        {StateID(), 0.0f, &BindingType::Of<float>(), false},
        {StateID(), BindingValue(), &BindingType::Of<int>(), false},
        {StateID(), 0, nullptr, false},
        {StateID(), 0L, &BindingType::Of<int>(), false},
    };
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(cases[i].id.Matches(cases[i].value, cases[i].type), cases[i].matches) << i;
}

TEST(StateIDTest, SetStateAndEqualityUseOnlyTheFieldOfTheType) {
    StateID current;
    current.SetState(static_cast<Moves>(6), &BindingType::Of<Moves>());
    EXPECT_EQ(current.idEnum, 6);
    // Equality of a flags value is exact.
    EXPECT_TRUE(current.Equals(static_cast<Moves>(6), &BindingType::Of<Moves>()));
    // Matches would accept this pair, as 6 contains the bit 2; Equals compares 6 with 2.
    EXPECT_FALSE(current.Equals(Moves::Run, &BindingType::Of<Moves>()));

    // Writes idString alone. idEnum keeps its 6, which the later comparison by Moves relies on.
    current.SetState(std::string("shop"), &BindingType::Of<std::string>());
    current.SetState(1.5f, &BindingType::Of<float>());  // not a state type: unchanged
    StateID other;
    other.idString = "shop";
    EXPECT_TRUE(current.Equals(other, &BindingType::Of<std::string>()));
    EXPECT_FALSE(current.Equals(other, &BindingType::Of<Moves>()));  // idEnum 6 against 0
    EXPECT_FALSE(current.Equals(other, &BindingType::Of<float>()));
}

}  // namespace
