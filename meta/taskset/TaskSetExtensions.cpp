/*
 * Turns configuration records into live task sets and holds the calculations shared by the
 * task-set systems and the view model. CreateTaskSet reads its record through GetTaskSetConfig,
 * then adds the reset time, the progression and one CreateTask call per listed task. Set and tasks
 * are tied by id alone: the set entity carries its configuration id as unique id, and each task
 * carries the same id as its set, which is how the tasks are found again for display or removal.
 * Nothing is kept here between calls; the state lives on the entities.
 */
#include "meta/taskset/TaskSetExtensions.h"

#include <string>
#include <vector>

#include "core/config/ConfigManager.h"
#include "core/logging/Dbg.h"
#include "core/script/AbstractOrvelScriptFunction.h"
#include "core/script/FunctionData.h"
#include "ecs/events/Contexts.h"
#include "ecs/events/gen/ContextsExtensions.gen.h"
#include "ecs/gen/ConfigApi.gen.h"
#include "ecs/gen/MetaApi.gen.h"
#include "ecs/gen/QuestApi.gen.h"
#include "gameui/flying/FlyingObjectHelper.h"
#include "gameui/shortcuts/UIViews.h"
#include "platform/cron/CronSchedule.h"
#include "platform/engine/Clock.h"

// Does not look for a live set with the same id. The callers see to that: the unlock system checks
// first, and the refresh system destroys the old set before it calls.
MetaEntity* TaskSetExtensions::CreateTaskSet(MetaContext& metaContext, const std::string& id) {
    const ConfigEntity* config = GetTaskSetConfig(id);
    if (config == nullptr) return nullptr;
    const TasksConfigComponent& cfg = config->tasksConfig();
    MetaEntity* entity = metaContext.CreateEntity();
    entity->AddUniqueId(id);
    entity->AddTaskSet(GetTaskSetResetTime(*config));
    // Only a set with chests gets a progression; the point and chest methods below take its
    // absence to mean there is nothing to count.
    if (cfg.rewards) entity->AddTaskProgression(0, std::make_shared<std::vector<int>>());
    if (cfg.tasks) {
        // The record's list is shared with the config context: copy it, a task function may read configs.
        const std::vector<std::string> tasks = *cfg.tasks;
        // The result is not checked, so a task that cannot be made is left out and the rest still
        // follow. A chain starts at index 0.
        for (const std::string& taskId : tasks) CreateTask(taskId, id, 0);
    }
    return entity;
}

std::optional<engine::DateTime> TaskSetExtensions::GetTaskSetResetTime(const ConfigEntity& taskSetCfg) {
    if (!taskSetCfg.hasTasksConfig()) return std::nullopt;
    const std::string& text = taskSetCfg.tasksConfig().expireCron;
    if (text.empty()) return std::nullopt;
    // A text that Parse refuses, such as one with four fields, ends as no expiry: the set is still
    // created, but the timer never flags it.
    try {
        const cron::CronSchedule schedule(*cron::CronExpression::Parse(text));
        return schedule.GetNextOccurrence(engine::Clock::UtcNow());
    } catch (const cron::CronFormatException& e) {
        Dbg::LogError<TaskSetExtensions>(std::string("The task set's expiry schedule does not read: ") + e.what());
        return std::nullopt;
    }
}

void TaskSetExtensions::AddTaskSetPoint(MetaContext& metaContext, const std::string& id, int point) {
    MetaEntity* entity = ContextsExtensions::GetEntityWithUniqueId(metaContext, id);
    if (entity == nullptr || !entity->hasTaskProgression()) {
        Dbg::LogWarning<TaskSetExtensions>("No task set with chests has the id " + id);
        return;
    }
    const TaskProgressionComponent& progression = entity->taskProgression();
    // Replacing the component, rather than writing its field, is what tells progression listeners
    // such as the view model about the new points.
    entity->ReplaceTaskProgression(progression.currentPoint + point, progression.claimedRewards);
}

bool TaskSetExtensions::HasUnclaimedTaskSetChest(const MetaEntity& taskSetEntity) {
    if (!taskSetEntity.hasTaskProgression() || !taskSetEntity.hasUniqueId()) return false;
    const ConfigEntity* config = GetTaskSetConfig(taskSetEntity.uniqueId().id);
    if (config == nullptr || !config->tasksConfig().rewards) return false;
    const TaskProgressionComponent& progression = taskSetEntity.taskProgression();
    const auto& rewards = *config->tasksConfig().rewards;
    // Each threshold is tested by itself, so their order does not matter. With thresholds 10 and
    // 20 and chest 0 claimed, 25 points give true through chest 1, while 15 points give false.
    for (std::size_t i = 0; i < rewards.size(); ++i) {
        const bool claimed = progression.claimedRewards &&
                             std::find(progression.claimedRewards->begin(), progression.claimedRewards->end(),
                                       static_cast<int>(i)) != progression.claimedRewards->end();
        if (!claimed && progression.currentPoint >= rewards[i].requiredPoint) return true;
    }
    return false;
}

QuestEntity* TaskSetExtensions::CreateTask(const std::string& taskId, const std::string& taskSetId, int chainIndex) {
    const ConfigEntity* config = ConfigManager::GetConfig(taskId);
    if (config == nullptr || !config->hasTaskConfig()) {
        Dbg::LogError<TaskSetExtensions>("No task record has the id " + taskId);
        return nullptr;
    }
    const TaskConfigComponent& cfg = config->taskConfig();
    const OrvelScriptFunctionPtr function = cfg.taskFunction;
    if (!function) return nullptr;
    FunctionData data;
    data.source = taskId;
    data.args["chain_index"] = chainIndex;
    ScriptValue result = function->Execute(&data);
    // The function may return something other than a task, or a null one; both end as no task. The
    // ids are added only afterwards, so the function cannot read them from the entity.
    QuestEntity** made = result.TryGet<QuestEntity*>();
    if (made == nullptr || *made == nullptr) return nullptr;
    QuestEntity* task = *made;
    task->AddConfigId(taskId);
    if (cfg.isChain) task->AddChainedTask(chainIndex);
    if (!taskSetId.empty()) task->AddTaskSetTask(taskSetId);
    return task;
}

int TaskSetExtensions::GetChestSeed(engine::DateTime expireTime, int rewardIndex) {
    // One second after the epoch is 10,000,000 ticks, so chest 2 hashes "10000000_2". The
    // separator keeps time 1 with index 12 apart from time 11 with index 2.
    const std::string text =
        std::to_string(expireTime.Ticks() - FILE_TIME_EPOCH_TICKS) + "_" + std::to_string(rewardIndex);
    uint32_t hash = 2166136261u;
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return static_cast<int>(hash);
}

const ConfigEntity* TaskSetExtensions::GetTaskSetConfig(const std::string& id) {
    const ConfigEntity* config = ConfigManager::GetConfig(id);
    if (config != nullptr && config->hasTasksConfig()) return config;
    if (config != nullptr) Dbg::LogError<TaskSetExtensions>("The record " + id + " is no task set");
    return nullptr;
}

void TaskSetExtensions::ShowRewards(const std::shared_ptr<RewardHelper::RewardData>& rewardData) {
    if (!rewardData || !rewardData->HasAnyReward()) return;
    FlyingObjectHelper::CreateFlyingObjects(*rewardData);
    // The callback holds its own reference to the record, so the rewards outlive this call however
    // late the popup asks for them.
    UIViews::Popup::Reward().Show([rewardData](std::shared_ptr<RewardPopupProperties> properties) {
        if (!properties) properties = std::make_shared<RewardPopupProperties>();
        properties->title.clear();
        properties->description.clear();
        properties->items = rewardData->items;
        properties->currencies = rewardData->currencies;
        properties->autoOpen = true;
        return properties;
    });
}
