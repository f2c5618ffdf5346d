#pragma once
// Task sets: a group of tasks that the player unlocks at a level, with a points bar and chests at
// point thresholds, replaced by a fresh copy when its cron schedule (UTC) comes round. A live set
// is a meta entity whose unique id is its configuration id; its tasks are quest entities.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "ecs/gen/ConfigFwd.gen.h"
#include "ecs/gen/MetaFwd.gen.h"
#include "ecs/gen/QuestFwd.gen.h"
#include "gameui/rewards/RewardHelper.h"
#include "platform/engine/DateTime.h"

class TaskSetExtensions {
public:
    TaskSetExtensions() = delete;

    // Ticks of 1601-01-01, the start of the file-time count the chest seeds are made from.
    static constexpr int64_t FILE_TIME_EPOCH_TICKS = 504'911'232'000'000'000;

    // A live set for configuration record `id`: its entity with the next reset time, its
    // progression (when the record has chests) and its tasks in order. None, with an error, for
    // an id without a task-set record.
    static MetaEntity* CreateTaskSet(MetaContext& metaContext, const std::string& id);
    // The first time of the set's schedule strictly after now (UTC); none for an empty schedule,
    // one that never comes again, or one that does not read (logged).
    static std::optional<engine::DateTime> GetTaskSetResetTime(const ConfigEntity& taskSetCfg);
    // Adds `point` to the set's points, keeping its claimed chests.
    static void AddTaskSetPoint(MetaContext& metaContext, const std::string& id, int point);
    // Some chest, not yet claimed, whose points the set has reached.
    static bool HasUnclaimedTaskSetChest(const MetaEntity& taskSetEntity);
    // The task of configuration `taskId` made by its script function, with its id, its link
    // number when it is a chain and its set when `taskSetId` is not empty; none when the record
    // has no function or the function makes no task.
    static QuestEntity* CreateTask(const std::string& taskId, const std::string& taskSetId, int chainIndex);

    // The random seed of chest `rewardIndex` of a set expiring at `expireTime`: a 32-bit FNV-1a
    // hash of the expiry's UTC file time in decimal, "_" and the index. The preview and the grant
    // share it, so the preview shows what the grant gives.
    static int GetChestSeed(engine::DateTime expireTime, int rewardIndex);

    // The set's configuration record with its task-set component, or none (logged).
    static const ConfigEntity* GetTaskSetConfig(const std::string& id);
    // Shows what a pass of claims granted: its paused coins and the reward popup, opening on its
    // own, with no title or description. Nothing when the record holds no reward.
    static void ShowRewards(const std::shared_ptr<RewardHelper::RewardData>& rewardData);
};
