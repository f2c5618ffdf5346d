/*
 * Builds the task list by adding its systems in the order they are meant to run, all on the same
 * contexts.
 */
#include "meta/task/TaskSystems.h"

#include <memory>

#include "ecs/gen/GameApi.gen.h"
#include "ecs/gen/MetaApi.gen.h"
#include "ecs/gen/QuestApi.gen.h"
#include "meta/task/CompleteTaskSystem.h"
#include "meta/task/TaskTrackerSystems.h"
#include "meta/taskset/TaskSetSystems.h"

TaskSystems::TaskSystems(Contexts& contexts) {
    Add(std::make_unique<UnlockTaskSetsSystem>(contexts));
    Add(std::make_unique<TaskSetTimerSystem>(contexts));
    // Stays ahead of the refresh, so a set that expires can be replaced in the same pass.
    Add(std::make_unique<RefreshTaskSetSystem>(contexts));
    Add(std::make_unique<ClaimTaskSetRewardSystem>(contexts));
    Add(std::make_unique<CompleteTaskSystem>(contexts));
    Add(std::make_unique<TaskTrackerSystems>(contexts));
}
