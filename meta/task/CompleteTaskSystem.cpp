/*
 * Turns claim requests, the CompleteTask components on quest entities, into granted rewards. A
 * pass consumes its requests one by one, and a request whose task or config fails a check ends
 * there without effect. For the others the reward functions run first, then the trophies and the
 * analytics event go out, and last the task is closed or handed on to the next link of its chain.
 */
#include "meta/task/CompleteTaskSystem.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "core/config/ConfigManager.h"
#include "core/handlers/AnalyticsHandlerService.h"
#include "core/random/RandomUtils.h"
#include "core/script/AbstractOrvelScriptFunction.h"
#include "core/script/FunctionData.h"
#include "core/services/AppServices.h"
#include "ecs/events/Contexts.h"
#include "ecs/gen/ConfigApi.gen.h"
#include "ecs/gen/QuestApi.gen.h"
#include "gameui/rewards/RewardHelper.h"
#include "meta/taskset/TaskSetExtensions.h"
#include "platform/engine/Random.h"
#include "ui/flying/FlyingObjectData.h"
#include "ui/flying/FlyingObjectModule.h"
#include "ui/framework/UIManager.h"

CompleteTaskSystem::CompleteTaskSystem(Contexts& contexts)
    : ecs::ReactiveSystem<QuestEntity>(contexts.quest(), ecs::Added(QuestMatcher::CompleteTask())) {}

// Execute reads completeTask() unchecked, so an entity that has lost the component since it was
// added must not pass.
bool CompleteTaskSystem::Filter(QuestEntity& entity) { return entity.hasCompleteTask(); }

void CompleteTaskSystem::CreateTrophies(engine::Vector2 viewportPosition, double points) {
    // Capped before rounding up: 2.3 points give 3 trophies, 40 give 12. As the cap is a whole
    // number, rounding can't exceed it.
    const double n = std::min(points, MAX_TROPHIES);
    // Written as a negation so that NaN, which fails every comparison, returns here too.
    if (!(n > 0.0)) return;
    FlyingObjectModule* module =
        UIManager::instance() == nullptr ? nullptr : UIManager::GetModule<FlyingObjectModule>();
    if (module == nullptr) return;
    const int count = static_cast<int>(std::ceil(n));
    for (int k = 0; k < count; ++k) {
        auto data = std::make_shared<FlyingObjectData>();
        data->assetPath = TROPHY;
        data->targetId = TROPHY_TARGET;
        // Scaled by TROPHY_SPREAD, this scatters the starts up to 0.05 around the tap instead of
        // stacking them on one point.
        const engine::Vector2 offset = RandomUtils::InsideUnitCircle();
        data->startViewportPosition = {viewportPosition.x + TROPHY_SPREAD * offset.x,
                                       viewportPosition.y + TROPHY_SPREAD * offset.y, 0.0f};
        module->CreateFlyingObject(data, false);
    }
}

void CompleteTaskSystem::Execute(std::vector<QuestEntity*>& entities) {
    auto rewardData = std::make_shared<RewardHelper::RewardData>();
    for (QuestEntity* task : entities) {
        const engine::Vector2 tap = task->completeTask().viewportPosition;
        // Removed ahead of the checks, so a refused claim is used up as well and the task can be
        // claimed again later. The tap was copied out first for this reason.
        task->RemoveCompleteTask();
        if (!task->hasTask() || task->task().current < task->task().goal || task->isTaskCompleted()) continue;
        if (!task->hasConfigId()) continue;
        const std::string taskId = task->configId().id;
        const ConfigEntity* config = ConfigManager::GetConfig(taskId);
        if (config == nullptr || !config->hasTaskConfig()) continue;
        const TaskConfigComponent& cfg = config->taskConfig();
        const std::string setId = task->hasTaskSetTask() ? task->taskSetTask().setId : std::string();

        FunctionData context;
        context.source = setId;
        context.item = taskId;
        if (cfg.rewardFunctions) {
            // Iterates over a copy, so a function that changes the configured list can't upset the
            // loop.
            const std::vector<OrvelScriptFunctionPtr> run = *cfg.rewardFunctions;
            for (const OrvelScriptFunctionPtr& function : run)
                if (function) function->Execute(&context);
        }
        // Must follow the functions, which have run against this same context.
        RewardHelper::GetRewardData(&context, rewardData);

        if (rewardData->taskSetPoints)
            for (const auto& [pointSet, points] : *rewardData->taskSetPoints) CreateTrophies(tap, points);

        std::string eventId = taskId;
        // A link with index 2 reports its task id followed by "_2"; a task without the chain
        // component reports the plain id.
        if (task->hasChainedTask()) eventId += "_" + std::to_string(task->chainedTask().currentIndex);
        if (auto analytics = GameServices::AnalyticsHandler())
            analytics->SendTaskCompleteEvent(eventId, setId, rewardData->totalDict);

        if (!cfg.isChain) {
            task->isTaskCompleted(true);
            continue;
        }
        // A task without the chain component counts as link 0. With a taskAmount of 3 the links
        // are 0, 1 and 2: claiming link 1 creates link 2, and claiming link 2 completes the task.
        // A negative amount never ends the chain.
        const int next = task->hasChainedTask() ? task->chainedTask().currentIndex + 1 : 1;
        if (cfg.taskAmount < 0 || next < cfg.taskAmount) {
            TaskSetExtensions::CreateTask(taskId, setId, next);
            task->Destroy();
        } else {
            task->isTaskCompleted(true);
        }
    }
    TaskSetExtensions::ShowRewards(rewardData);
}
