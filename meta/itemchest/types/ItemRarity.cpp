#include "meta/itemchest/types/ItemRarity.h"

#include <array>
#include <cstddef>

namespace {

constexpr std::array<std::string_view, 13> kRarityNames = {
    "Common", "Uncommon", "Rare", "Epic", "Legendary", "Epic2", "Epic3",
    "Epic4", "Epic5", "Legendary2", "Legendary3", "Legendary4", "Legendary5",
};

}  // namespace

std::optional<ItemRarity> ItemRarityFromName(std::string_view name) {
    for (std::size_t i = 0; i < kRarityNames.size(); ++i) {
        if (kRarityNames[i] == name) return static_cast<ItemRarity>(i);
    }
    return std::nullopt;
}
