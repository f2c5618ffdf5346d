#pragma once
// The rarity of an item drawn from an item chest.
#include <optional>
#include <string_view>

enum class ItemRarity : int {
    Common = 0,
    Uncommon = 1,
    Rare = 2,
    Epic = 3,
    Legendary = 4,
    Epic2 = 5,
    Epic3 = 6,
    Epic4 = 7,
    Epic5 = 8,
    Legendary2 = 9,
    Legendary3 = 10,
    Legendary4 = 11,
    Legendary5 = 12,
};
// The enumerator named `name` exactly (case-sensitive), or none.
std::optional<ItemRarity> ItemRarityFromName(std::string_view name);
