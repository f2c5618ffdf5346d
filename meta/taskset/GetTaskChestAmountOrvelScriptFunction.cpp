/*
 * Looks up the task set's configuration and the player's level and scales the base amount by them,
 * returning an empty value when the run data or configuration is missing.
 */
#include "meta/taskset/GetTaskChestAmountOrvelScriptFunction.h"

#include <cmath>

#include "ecs/events/Contexts.h"
#include "ecs/gen/ConfigApi.gen.h"
#include "ecs/gen/MetaApi.gen.h"
#include "meta/taskset/TaskSetExtensions.h"

ScriptValue GetTaskChestAmountOrvelScriptFunction::Execute(FunctionData* functionData) {
    if (functionData == nullptr) return {};
    const ConfigEntity* config = TaskSetExtensions::GetTaskSetConfig(functionData->source);
    if (config == nullptr) return {};
    MetaContext& meta = Contexts::sharedInstance().meta();
    // Without a player level the exponent becomes 0, which leaves the base amount.
    const int level = meta.hasPlayerLevel() ? meta.playerLevel().currentLevel : config->tasksConfig().unlockLevel;
    const double base = baseValue.GetValue(functionData);
    const double factor = modifier.GetValue(functionData);
    // Base 100 and factor 1.5, two levels past the unlock, give 225.
    return base * std::pow(factor, level - config->tasksConfig().unlockLevel);
}
