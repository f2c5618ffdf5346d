#pragma once
// Reads what a script run granted (the reports of its FunctionData) into the form the reward
// screens show: currency rewards merged per currency, item rewards, task-set points, one flat list
// of every single reward, and a total per id for analytics.
#include <memory>
#include <string>
#include <vector>

#include "core/script/FunctionData.h"
#include "core/utils/OrderedMap.h"
#include "ecs/gen/MetaFwd.gen.h"
#include "gameui/rewards/RewardViewModel.h"
#include "meta/itemchest/types/ItemRarity.h"

// Report "items": the items granted, each with its rarity and its entity when one was made.
struct ScriptItemReward {
    std::string id;
    ItemRarity rarity = ItemRarity::Common;
    MetaEntity* itemEntity = nullptr;

    // "id (rarity number)", and " with an entity" when one was made; the report's log line.
    std::string ToString() const;
};
using ScriptItemReport = std::vector<ScriptItemReward>;
// Report "task_set_point": task-set id to the points granted.
using ScriptTaskSetPointReport = OrderedMap<std::string, double>;
// Report "random_blueprints": the currency ids granted as a random blueprint.
using ScriptRandomBlueprintReport = std::vector<std::string>;

class RewardHelper {
public:
    RewardHelper() = delete;

    // Report keys of FunctionData::returnData read here.
    static constexpr const char* CURRENCIES = "currencies";
    static constexpr const char* ITEMS = "items";
    static constexpr const char* TASK_SET_POINT = "task_set_point";
    static constexpr const char* RANDOM_BLUEPRINTS = "random_blueprints";

    class RewardData {
    public:
        // Currency id to its merged reward; made on the first currency reward.
        RewardViewModel::RewardMap currencies;
        // Made on the first item reward.
        RewardViewModel::RewardList items;
        // Task-set id to its points; made on the first points reward.
        std::shared_ptr<OrderedMap<std::string, double>> taskSetPoints;
        // One entry per single reward in the order read; made by GetRewardData when absent.
        RewardViewModel::RewardList allRewards;
        // The total amount per currency id and the count per item id.
        OrderedMap<std::string, double> totalDict;

        // A currency or item reward is held (points alone are no reward).
        bool HasAnyReward() const;
    };

    // Adds the grant recorded in `functionData` to `rewardData` (a new record when none is given)
    // and returns the record; with no `functionData` the record is returned as it is. Points for a
    // task set the record already holds are added to its points.
    static std::shared_ptr<RewardData> GetRewardData(const FunctionData* functionData,
                                                     std::shared_ptr<RewardData> rewardData = nullptr);
};
