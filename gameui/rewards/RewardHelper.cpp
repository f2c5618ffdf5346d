/*
 * Adds the reports of one script run to a reward record, creating each container when the first
 * entry for it arrives, apart from the flat list, which is made up front. The reports are read in
 * a fixed order: currencies, items, points, then random blueprints, which come last because they
 * only mark currency rewards the record already holds. The record is changed in place, so passing
 * it along with several runs sums them, and passing one run twice counts it twice.
 */
#include "gameui/rewards/RewardHelper.h"

#include <fmt/format.h>

#include "core/utils/UtilsErrors.h"
#include "ecs/gen/MetaApi.gen.h"
#include "platform/engine/Log.h"

std::string ScriptItemReward::ToString() const {
    return fmt::format("{} ({}){}", id, static_cast<int>(rarity), itemEntity ? " with an entity" : "");
}

bool RewardHelper::RewardData::HasAnyReward() const {
    // A container that was never made counts the same as an empty one.
    return (currencies && !currencies->empty()) || (items && !items->empty());
}

std::shared_ptr<RewardHelper::RewardData> RewardHelper::GetRewardData(const FunctionData* functionData,
                                                                      std::shared_ptr<RewardData> rewardData) {
    using Reward = RewardViewModel::RewardData;
    if (!rewardData) rewardData = std::make_shared<RewardData>();
    // Made before the null check below, so a caller can read the flat list even when there was no
    // run.
    if (!rewardData->allRewards) rewardData->allRewards = std::make_shared<std::vector<RewardViewModel::RewardPair>>();
    if (functionData == nullptr) return rewardData;
    RewardData& record = *rewardData;

    for (const auto& [key, value] : functionData->returnData)
        engine::Log::Info(fmt::format("Reward data {}: {}", key, value.ToString()));

    ScriptCurrencyReport currencies;
    if (functionData->GetReturnData(CURRENCIES, currencies) && !currencies.empty()) {
        if (!record.currencies)
            record.currencies = std::make_shared<OrderedMap<std::string, std::shared_ptr<Reward>>>();
        for (const auto& [id, amount] : currencies) {
            auto reward = std::make_shared<Reward>(amount, nullptr);
            // A first grant of 100 and a second of 50 leave 150 in the merged reward and entries
            // of 100 and 50 in the flat list.
            auto held = record.currencies->find(id);
            if (held != record.currencies->end())
                held->second->amount += amount;
            else
                // A record of its own, so the list keeps each grant's amount.
                record.currencies->insert_or_assign(id, std::make_shared<Reward>(*reward));
            record.totalDict[id] += amount;
            record.allRewards->emplace_back(id, reward);
        }
    }

    ScriptItemReport items;
    if (functionData->GetReturnData(ITEMS, items) && !items.empty()) {
        if (!record.items) record.items = std::make_shared<std::vector<RewardViewModel::RewardPair>>();
        for (const ScriptItemReward& item : items) {
            // An item's reward keeps the default amount of 0. With an entity, HasRarity stays
            // false and the entity stands for the item; without one, the rarity is carried
            // instead.
            auto reward = item.itemEntity ? std::make_shared<Reward>(item.itemEntity, nullptr)
                                          : std::make_shared<Reward>(item.rarity, nullptr);
            record.items->emplace_back(item.id, reward);
            // Unlike a currency, the item's reward is one object shared by both lists, so a change
            // made through one shows in the other.
            record.allRewards->emplace_back(item.id, reward);
            record.totalDict[item.id] += 1.0;
        }
    }

    ScriptTaskSetPointReport points;
    if (functionData->GetReturnData(TASK_SET_POINT, points) && !points.empty()) {
        if (!record.taskSetPoints) record.taskSetPoints = std::make_shared<OrderedMap<std::string, double>>();
        for (const auto& [id, amount] : points) {
            // Several grants of one pass may give points to one set: they add up.
            (*record.taskSetPoints)[id] += amount;
            // Points go into the flat list but not into totalDict.
            record.allRewards->emplace_back(id, std::make_shared<Reward>(amount, nullptr));
        }
    }

    ScriptRandomBlueprintReport blueprints;
    // The currencies may come from an earlier run read into the same record. An id without a
    // currency reward is skipped, and the flat list's own copies are not marked.
    if (functionData->GetReturnData(RANDOM_BLUEPRINTS, blueprints) && record.currencies)
        for (const std::string& id : blueprints) {
            auto held = record.currencies->find(id);
            if (held != record.currencies->end()) held->second->randomBlueprint = true;
        }
    return rewardData;
}
