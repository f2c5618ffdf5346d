/*
 * Carries a task set through its life by means of components on its meta entity. A level change
 * creates the missing sets; the timer only flags a set whose expiry has come; the refresh system
 * reacts to the flag and destroys and rebuilds the set; the claim system reacts to a request
 * component and grants the chest. The stored expiry links these steps: it decides when a set is
 * replaced and also seeds its chests.
 */
#include "meta/taskset/TaskSetSystems.h"

#include <memory>
#include <string>
#include <vector>

#include "core/config/ConfigManager.h"
#include "core/handlers/AnalyticsHandlerService.h"
#include "core/logging/Dbg.h"
#include "core/script/AbstractOrvelScriptFunction.h"
#include "core/script/FunctionData.h"
#include "core/services/AppServices.h"
#include "ecs/events/Contexts.h"
#include "ecs/events/gen/ContextsExtensions.gen.h"
#include "ecs/gen/ConfigApi.gen.h"
#include "ecs/gen/MetaApi.gen.h"
#include "ecs/gen/QuestApi.gen.h"
#include "gameui/rewards/RewardHelper.h"
#include "meta/taskset/TaskSetExtensions.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Time.h"

// --- Unlocking --------------------------------------------------------------------------------

UnlockTaskSetsSystem::UnlockTaskSetsSystem(Contexts& contexts)
    : ecs::ReactiveSystem<MetaEntity>(contexts.meta(), ecs::Added(MetaMatcher::PlayerLevel())),
      meta_(contexts.meta()) {}

bool UnlockTaskSetsSystem::Filter(MetaEntity& entity) { return entity.hasPlayerLevel(); }

// The changed entities are ignored and the level is read from the context, so a jump of several
// levels unlocks everything in between. At level 5, sets that unlock at 3 and 5 are created and
// one at 8 waits.
void UnlockTaskSetsSystem::Execute(std::vector<MetaEntity*>&) {
    if (!meta_.hasPlayerLevel()) return;
    const int level = meta_.playerLevel().currentLevel;
    for (ConfigEntity* config : ConfigManager::GetConfig(ConfigMatcher::TasksConfig())) {
        if (!config->hasUniqueId()) continue;
        const std::string id = config->uniqueId().id;
        // A live set is left alone, which keeps its points and tasks through later level changes.
        if (ContextsExtensions::GetEntityWithUniqueId(meta_, id) != nullptr ||
            level < config->tasksConfig().unlockLevel)
            continue;
        TaskSetExtensions::CreateTaskSet(meta_, id);
    }
}

// --- Expiry watch -----------------------------------------------------------------------------

TaskSetTimerSystem::TaskSetTimerSystem(Contexts& contexts) : meta_(contexts.meta()) {}

void TaskSetTimerSystem::Initialize() { taskSets_ = &meta_.GetGroup(MetaMatcher::TaskSet()); }

void TaskSetTimerSystem::Execute() {
    if (taskSets_ == nullptr) return;
    timer_ += engine::Time::deltaTime();
    if (timer_ < CHECK_SECONDS) return;
    timer_ = 0.0f;
    const engine::DateTime now = engine::Clock::UtcNow();
    for (MetaEntity* set : taskSets_->GetEntities()) {
        const auto& expireTime = set->taskSet().expireTime;
        // A set without an expiry is never flagged and so stays for good.
        if (expireTime && now >= *expireTime) set->isRefreshTaskSet(true);
    }
}

// --- Refresh ----------------------------------------------------------------------------------

RefreshTaskSetSystem::RefreshTaskSetSystem(Contexts& contexts)
    : ecs::ReactiveSystem<MetaEntity>(contexts.meta(), ecs::Added(MetaMatcher::RefreshTaskSet())),
      meta_(contexts.meta()),
      quest_(contexts.quest()) {}

bool RefreshTaskSetSystem::Filter(MetaEntity& entity) { return entity.isRefreshTaskSet(); }

void RefreshTaskSetSystem::Execute(std::vector<MetaEntity*>& entities) {
    for (MetaEntity* set : entities) {
        // Cleared before anything else, because the system reacts to the flag being added: a flag
        // left standing could not trigger it again, and the set may be gone further down.
        set->isRefreshTaskSet(false);
        if (!set->hasTaskSet() || !set->taskSet().expireTime || !set->hasUniqueId()) continue;
        const engine::DateTime expireTime = *set->taskSet().expireTime;
        // A copy, since the id is still needed after the set is destroyed.
        const std::string id = set->uniqueId().id;
        // The flag alone does not replace a set; the expiry is checked again here, and a set
        // flagged early only has its schedule compared.
        if (engine::Clock::UtcNow() >= expireTime) {
            // The list is copied because destroying a task takes it out of the index being read.
            const std::vector<QuestEntity*> tasks =
                ContextsExtensions::GetEntitiesWithTaskSetTask(quest_, id).entities();
            for (auto it = tasks.rbegin(); it != tasks.rend(); ++it) (*it)->Destroy();
            // The old set must go before the new one is made, so that the unique id names a single
            // entity.
            set->Destroy();
            TaskSetExtensions::CreateTaskSet(meta_, id);
            continue;
        }
        const ConfigEntity* config = TaskSetExtensions::GetTaskSetConfig(id);
        if (config == nullptr) continue;
        const std::optional<engine::DateTime> next = TaskSetExtensions::GetTaskSetResetTime(*config);
        // A stored expiry of 12:00 with a next time of 09:00 is 180 minutes late and moves to
        // 09:00. With a next time of 15:00 the difference is -180 and the stored expiry stays.
        if (next && (expireTime - *next).TotalMinutes() > ADOPT_EARLIER_MINUTES) set->taskSet().expireTime = next;
    }
}

// --- Chest grants -----------------------------------------------------------------------------

ClaimTaskSetRewardSystem::ClaimTaskSetRewardSystem(Contexts& contexts)
    : ecs::ReactiveSystem<MetaEntity>(
          contexts.meta(), ecs::Added(ecs::AllOf(MetaMatcher::ClaimTaskSetReward(), MetaMatcher::TaskProgression()))) {}

bool ClaimTaskSetRewardSystem::Filter(MetaEntity& entity) {
    return entity.hasClaimTaskSetReward() && entity.hasTaskProgression() && entity.hasUniqueId();
}

void ClaimTaskSetRewardSystem::Execute(std::vector<MetaEntity*>& entities) {
    auto rewardData = std::make_shared<RewardHelper::RewardData>();
    for (MetaEntity* set : entities) {
        const int index = set->claimTaskSetReward().rewardIndex;
        const std::string id = set->uniqueId().id;
        const ConfigEntity* config = TaskSetExtensions::GetTaskSetConfig(id);
        const auto* chests = config != nullptr ? config->tasksConfig().rewards.get() : nullptr;
        if (chests == nullptr || index < 0 || index >= static_cast<int>(chests->size())) {
            Dbg::LogError<ClaimTaskSetRewardSystem>("The task set " + id + " has no chest " + std::to_string(index));
            // The request is removed on failure too, so that the set can take a new one.
            set->RemoveClaimTaskSetReward();
            continue;
        }
        TaskProgressionComponent& progression = set->taskProgression();
        if (!progression.claimedRewards) progression.claimedRewards = std::make_shared<std::vector<int>>();
        progression.claimedRewards->push_back(index);

        FunctionData context;
        context.source = id;
        // Uses the stored expiry, not a newly computed one, so the seed stays the same for as long
        // as the expiry does.
        if (set->hasTaskSet() && set->taskSet().expireTime)
            context.seed = TaskSetExtensions::GetChestSeed(*set->taskSet().expireTime, index);
        if (const auto& functions = (*chests)[static_cast<std::size_t>(index)].rewards) {
            const std::vector<OrvelScriptFunctionPtr> run = *functions;
            for (const OrvelScriptFunctionPtr& function : run)
                if (function) function->Execute(&context);
        }
        RewardHelper::GetRewardData(&context, rewardData);

        // The index was pushed into the list in place, which notifies no one; replacing the
        // component with the same values tells the listeners that the chest is claimed.
        set->ReplaceTaskProgression(progression.currentPoint, progression.claimedRewards);
        set->RemoveClaimTaskSetReward();
        if (auto analytics = GameServices::AnalyticsHandler())
            analytics->SendBoxOpenEvent(BOX_ID_PREFIX + std::to_string(index), id, rewardData->totalDict);
    }
    // Runs once after the loop, with the rewards of every chest granted in it. If all requests
    // were refused, the record is empty and nothing is shown.
    TaskSetExtensions::ShowRewards(rewardData);
}
