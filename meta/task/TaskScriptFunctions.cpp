/*
 * Turns script calls into quest task entities and works out the goals of chained tasks. A task
 * function reads its properties against the run's FunctionData, then hands the goal, the starting
 * progress and a callback that sets the kind to MakeTask, the one place here that creates
 * entities. The chain functions create nothing and compute a number from the run's arguments.
 * Calls share no state beyond the run they are given.
 */
#include "meta/task/TaskScriptFunctions.h"

#include <cmath>
#include <functional>

#include "core/script/OrvelScript.h"
#include "ecs/events/Contexts.h"
#include "ecs/gen/QuestApi.gen.h"
#include "meta/taskset/GetTaskChestAmountOrvelScriptFunction.h"
#include "platform/engine/Clock.h"

namespace {

// Writes the goal under `key`; outside a dry run makes the task (its progress from `current`),
// lets `mark` give it its kind and returns it.
ScriptValue MakeTask(FunctionData& data, const char* key, double goal, double current,
                     const std::function<void(QuestEntity&)>& mark) {
    // The goal is reported before the dry-run exit, so a preview can still read it while no entity
    // is left in the quest context.
    data.returnData.Set(key, goal);
    if (data.isSandbox) return {};
    QuestEntity* task = Contexts::sharedInstance().quest().CreateEntity();
    task->AddTask(current, goal);
    mark(*task);
    return task;
}

// The link number of a chain run, when the run gives one.
const int* ChainIndex(const FunctionData& data) {
    const ScriptValue* value = data.args.Find("chain_index");
    // Null means no index. An index of 0 gives both callers the same result as none, since adding
    // increase × 0 or multiplying by increase ^ 0 leaves baseValue as it was.
    return value == nullptr ? nullptr : value->TryGet<int>();
}

}  // namespace

void RegisterTaskScriptFunctions() {
    OrvelScript::AddFunction<EarnCurrencyTaskOSF>("EarnCurrencyTask");
    OrvelScript::AddFunction<SpendCurrencyTaskOSF>("SpendCurrencyTask");
    OrvelScript::AddFunction<LevelUpTaskOSF>("LevelUpTask");
    OrvelScript::AddFunction<OpenGameTaskOSF>("OpenGameTask");
    OrvelScript::AddFunction<LoginTaskOSF>("LoginTask");
    OrvelScript::AddFunction<ReachLevelTaskOSF>("ReachLevelTask");
    OrvelScript::AddFunction<TaskChainAddOSF>("TaskChainAdd");
    OrvelScript::AddFunction<TaskChainMulOSF>("TaskChainMul");
    OrvelScript::AddFunction<GetTaskChestAmountOrvelScriptFunction>("GetTaskChestAmount");
}

ScriptValue EarnCurrencyTaskOSF::Execute(FunctionData* functionData) {
    if (functionData == nullptr) return {};
    const std::string id = currency.GetValue(functionData);
    // The lambda holds id by reference, which works because MakeTask calls it before returning and
    // does not keep it.
    return MakeTask(*functionData, "amount", amount.GetValue(functionData), 0.0,
                    [&id](QuestEntity& task) { task.AddEarnCurrencyTask(id); });
}

ScriptValue SpendCurrencyTaskOSF::Execute(FunctionData* functionData) {
    if (functionData == nullptr) return {};
    const std::string id = currency.GetValue(functionData);
    return MakeTask(*functionData, "amount", amount.GetValue(functionData), 0.0,
                    [&id](QuestEntity& task) { task.AddSpendCurrencyTask(id); });
}

ScriptValue LevelUpTaskOSF::Execute(FunctionData* functionData) {
    if (functionData == nullptr) return {};
    return MakeTask(*functionData, "amount", amount.GetValue(functionData), 0.0,
                    [](QuestEntity& task) { task.isLevelUpTask(true); });
}

ScriptValue OpenGameTaskOSF::Execute(FunctionData* functionData) {
    if (functionData == nullptr) return {};
    return MakeTask(*functionData, "amount", amount.GetValue(functionData), 0.0,
                    [](QuestEntity& task) { task.isOpenGameTask(true); });
}

ScriptValue LoginTaskOSF::Execute(FunctionData* functionData) {
    if (functionData == nullptr) return {};
    // The stored time stops LoginTaskTrackerSystem from counting the same UTC day again, so a goal
    // of 3 needs two more days.
    return MakeTask(*functionData, "amount", amount.GetValue(functionData), 1.0,
                    [](QuestEntity& task) { task.AddLoginTask(engine::Clock::UtcNow()); });
}

ScriptValue ReachLevelTaskOSF::Execute(FunctionData* functionData) {
    if (functionData == nullptr) return {};
    // Progress starts at 0 here; ReachLevelTaskTrackerSystem collects the new task and writes the
    // player's level into it.
    return MakeTask(*functionData, "level", level.GetValue(functionData), 0.0,
                    [](QuestEntity& task) { task.isReachLevelTask(true); });
}

ScriptValue TaskChainAddOSF::Execute(FunctionData* functionData) {
    if (functionData == nullptr) return {};
    double value = baseValue.GetValue(functionData);
    // With baseValue 10, increase 5 and index 2 the goal is 20. The increase is read only when
    // there is an index.
    if (const int* index = ChainIndex(*functionData)) value += increase.GetValue(functionData) * *index;
    functionData->returnData.Set("baseValue", value);
    return value;
}

ScriptValue TaskChainMulOSF::Execute(FunctionData* functionData) {
    if (functionData == nullptr) return {};
    double value = baseValue.GetValue(functionData);
    // With baseValue 10, increase 2 and index 3 the goal is 10 × 8 = 80. The result is not
    // rounded, so a fractional increase can give a fractional goal.
    if (const int* index = ChainIndex(*functionData)) value *= std::pow(increase.GetValue(functionData), *index);
    functionData->returnData.Set("baseValue", value);
    return value;
}
