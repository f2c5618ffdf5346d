/*
 * Answers whether a task or a set has something to collect, and builds a task's description by
 * running its script function in sandbox mode and putting the returned values into the text.
 * Nothing is stored between calls; everything is read from the entity, the configuration and the
 * shared contexts.
 */
#include "meta/taskset/TaskExtensions.h"

#include <regex>
#include <string>
#include <vector>

#include "core/config/ConfigManager.h"
#include "core/script/AbstractOrvelScriptFunction.h"
#include "core/script/FunctionData.h"
#include "core/utils/NumberExtensions.h"
#include "ecs/events/Contexts.h"
#include "ecs/events/gen/ContextsExtensions.gen.h"
#include "ecs/gen/ConfigApi.gen.h"
#include "ecs/gen/MetaApi.gen.h"
#include "ecs/gen/QuestApi.gen.h"
#include "meta/taskset/TaskSetExtensions.h"

bool TaskExtensions::IsReady(const QuestEntity& taskEntity) {
    return taskEntity.hasTask() && !taskEntity.isTaskCompleted() && taskEntity.task().current >= taskEntity.task().goal;
}

bool TaskExtensions::HasReadyTask(const MetaEntity& taskSetEntity) {
    if (!taskSetEntity.hasUniqueId()) return false;
    const auto& tasks =
        ContextsExtensions::GetEntitiesWithTaskSetTask(Contexts::sharedInstance().quest(), taskSetEntity.uniqueId().id);
    for (const QuestEntity* task : tasks)
        if (IsReady(*task)) return true;
    // With no ready task, an unclaimed chest can still make the set count as ready.
    return TaskSetExtensions::HasUnclaimedTaskSetChest(taskSetEntity);
}

std::string TaskExtensions::GetTaskDescription(const QuestEntity& taskEntity) {
    if (!taskEntity.hasConfigId()) return {};
    const ConfigEntity* config = ConfigManager::GetConfig(taskEntity.configId().id);
    if (config == nullptr || !config->hasTaskConfig()) return {};
    const TaskConfigComponent& cfg = config->taskConfig();
    std::string description = cfg.description;
    if (!cfg.taskFunction) return description;

    FunctionData data;
    data.isSandbox = true;
    data.source = taskEntity.configId().id;
    // Lets the script compute the current link's numbers: index 1 with base 1500 and increase 2
    // gives 3000.
    if (taskEntity.hasChainedTask()) data.args["chain_index"] = taskEntity.chainedTask().currentIndex;
    const OrvelScriptFunctionPtr function = cfg.taskFunction;
    function->Execute(&data);

    // A placeholder is "{", the longest run without "{" that a "}" follows, and that "}".
    static const std::regex placeholder(R"(\{([^{]*)\})");
    std::vector<std::pair<std::string, std::string>> found;
    // Matches are collected from an untouched copy, because the description changes during
    // replacement and inserted text must not be read as a placeholder.
    const std::string original = description;
    for (auto it = std::sregex_iterator(original.begin(), original.end(), placeholder); it != std::sregex_iterator();
         ++it)
        found.emplace_back((*it)[0].str(), (*it)[1].str());
    for (const auto& [whole, key] : found) {
        const ScriptValue* value = data.returnData.Find(key);
        // A key the function did not return keeps its braces in the text.
        if (value == nullptr) continue;
        const std::string text =
            value->Is<double>() ? NumberExtensions::FormatString(value->As<double>(), false) : value->ToString();
        // The search resumes behind the inserted text, so a value that contains the placeholder
        // itself cannot loop forever. Repeated placeholders are all replaced in the first round.
        for (std::size_t at = description.find(whole); at != std::string::npos;
             at = description.find(whole, at + text.size()))
            description.replace(at, whole.size(), text);
    }
    return description;
}
