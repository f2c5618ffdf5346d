/*
 * Each draw goes through checks, then a table chosen by purchase number, then a weighted draw from
 * that table. Every failed check logs an error and returns Common before the chest id is written,
 * so a reported id means that a draw took place.
 */
#include "meta/itemchest/GetItemChestRarityOSF.h"

#include "core/config/ConfigManager.h"
#include "core/random/RandomUtils.h"
#include "ecs/gen/ConfigApi.gen.h"
#include "meta/shop/ShopExtensions.h"
#include "platform/engine/Log.h"

int GetItemChestRarityOSF::GetTableKey(const OrderedMap<int, OrderedMap<ItemRarity, float>>& weightMap, int ordinal) {
    int key = -1;
    for (const auto& entry : weightMap) {
        // A key of 0 is skipped before it can divide.
        if (entry.first <= 0) continue;
        // Later matches overwrite earlier ones, so map order decides, not size. With keys 1, 5 and
        // 10 in that order, purchase 10 matches all three and ends with 10; purchase 7 matches
        // only 1.
        if (ordinal % entry.first == 0) key = entry.first;
    }
    return key;
}

ScriptValue GetItemChestRarityOSF::Execute(FunctionData* functionData) {
    if (functionData == nullptr) {
        engine::Log::Error("Calling GetItemChestRarity without function data.");
        return ItemRarity::Common;
    }
    if (functionData->item.empty()) {
        engine::Log::Error("GetItemChestRarity function data doesn't contain product id (FunctionData.item).");
        return ItemRarity::Common;
    }
    const int bought = ShopExtensions::GetPurchaseCount(functionData->item);
    const std::string chestId = definition.GetValue(functionData);
    const ConfigEntity* chest = ConfigManager::GetConfig(chestId);
    if (chest == nullptr || !chest->hasItemChestConfig() || !chest->itemChestConfig().weightMap) {
        engine::Log::Error("GetItemChestRarity: " + chestId + " has no item chest weights.");
        return ItemRarity::Common;
    }
    const auto& weightMap = *chest->itemChestConfig().weightMap;
    const int key = GetTableKey(weightMap, bought + 1);
    if (key < 0) {
        engine::Log::Error("GetItemChestRarity: no weight table of " + chestId + " applies to purchase " +
                           std::to_string(bought + 1) + ".");
        return ItemRarity::Common;
    }
    const ItemRarity rarity = RandomUtils::GetWeightedRandom(weightMap.at(key));
    // An id already in the return data stays, so when several draws share one context the first of
    // them names the chest.
    if (functionData->returnData.Find(CHEST_DEFINITION) == nullptr)
        functionData->GetReturnData<std::string>(CHEST_DEFINITION) = chestId;
    return rarity;
}
