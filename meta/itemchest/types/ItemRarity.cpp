/*
 * Finds a rarity by its name's index in a table, which is cast to the enum: index 5 gives Epic2.
 * The names must therefore keep the enumerators' order.
 */
#include "meta/itemchest/types/ItemRarity.h"

#include <array>
#include <cstddef>

namespace {

constexpr std::array<std::string_view, 13> RARITY_NAMES = {
    "Common", "Uncommon", "Rare",       "Epic",       "Legendary",  "Epic2",      "Epic3",
    "Epic4",  "Epic5",    "Legendary2", "Legendary3", "Legendary4", "Legendary5",
};

}  // namespace

std::optional<ItemRarity> ItemRarityFromName(std::string_view name) {
    for (std::size_t i = 0; i < RARITY_NAMES.size(); ++i) {
        if (RARITY_NAMES[i] == name) return static_cast<ItemRarity>(i);
    }
    return std::nullopt;
}
