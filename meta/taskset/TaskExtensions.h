#pragma once
// Queries on the tasks of a set and the text of a task's card.
#include <string>

#include "ecs/gen/MetaFwd.gen.h"
#include "ecs/gen/QuestFwd.gen.h"

class TaskExtensions {
public:
    TaskExtensions() = delete;

    // A task of the set is claimable (not completed, its goal reached), or a chest is.
    static bool HasReadyTask(const MetaEntity& taskSetEntity);
    // The task's description with each "{key}" whose key its task function reports (run as a dry
    // run) replaced by the reported value: numbers in the short number format, others as text.
    // Other placeholders stay as written.
    static std::string GetTaskDescription(const QuestEntity& taskEntity);
    // A task not yet claimed whose progress has reached its goal.
    static bool IsReady(const QuestEntity& taskEntity);
};
