/*
 * Moves the one daily-reward record through its life: it is created at the unlock level, advanced
 * by a refresh and marked by claims. Requests are flags on the entity that holds the record; on
 * another entity they are cleared without effect. A claim marks the record first, then runs the
 * scripts of the picked entries, gathers what they gave in one shared reward object and shows it
 * at the end.
 */
#include "meta/dailyreward/DailyRewardSystems.h"

#include <memory>
#include <string>

#include "core/gameservices/ITimeService.h"
#include "core/handlers/AnalyticsHandlerService.h"
#include "core/script/AbstractOrvelScriptFunction.h"
#include "core/script/FunctionData.h"
#include "core/services/AppServices.h"
#include "ecs/events/Contexts.h"
#include "ecs/gen/ConfigApi.gen.h"
#include "ecs/gen/MetaApi.gen.h"
#include "gameui/flying/FlyingObjectHelper.h"
#include "gameui/rewards/RewardHelper.h"
#include "gameui/shortcuts/UIViews.h"
#include "meta/dailyreward/DailyRewardExtensions.h"

namespace {

constexpr const char* DAY_SOURCE = "daily_reward";
constexpr const char* CHEST_SOURCE = "daily_reward_chest";
// Chest 3 is reported as "chest_3".
constexpr const char* CHEST_BOX_ID_PREFIX = "chest_";

engine::DateTime UtcNow() { return GameServices::Time()->Now(); }

// Runs the pool entry that `seed` picks, for real, and adds what it granted to `rewards`.
void Grant(const DailyRewardExtensions::Entry* entry, int seed, const char* source,
           const std::shared_ptr<RewardHelper::RewardData>& rewards) {
    FunctionData context;
    // The number that picked the entry also goes to its functions, so picking and running work
    // from the same seed.
    context.seed = seed;
    context.source = source;
    if (entry != nullptr)
        for (const auto& function : *entry)
            if (function) function->Execute(&context);
    RewardHelper::GetRewardData(&context, rewards);
}

// The coins of what the claim gave, and the reward popup that shows it.
void ShowRewards(const std::shared_ptr<RewardHelper::RewardData>& rewards) {
    // A claim that granted nothing, for example because all was claimed already, opens no popup.
    if (!rewards->HasAnyReward()) return;
    FlyingObjectHelper::CreateFlyingObjects(*rewards);
    // The lambda holds its own share of the rewards, so they stay alive until the popup asks for
    // its properties. Properties passed in may have been used before, which is why the texts are
    // cleared and the lists replaced.
    UIViews::Popup::Reward().Show([rewards](std::shared_ptr<RewardPopupProperties> properties) {
        if (!properties) properties = std::make_shared<RewardPopupProperties>();
        properties->items = rewards->items;
        properties->currencies = rewards->currencies;
        properties->autoOpen = true;
        properties->title.clear();
        properties->description.clear();
        return properties;
    });
}

// Clears a request flag also when a grant throws, so that the next request is seen again.
template <class Clear, class Work>
void ThenClear(Work work, Clear clear) {
    try {
        work();
    } catch (...) {
        clear();
        // The error still reaches the caller; just the flag is dealt with here.
        throw;
    }
    clear();
}

}  // namespace

// --- Unlock --------------------------------------------------------------------------------------

UnlockDailyRewardSystem::UnlockDailyRewardSystem(Contexts& contexts)
    : ecs::ReactiveSystem<MetaEntity>(contexts.meta(), ecs::Added(MetaMatcher::PlayerLevel())),
      meta_(contexts.meta()),
      config_(contexts.config()) {}

bool UnlockDailyRewardSystem::Filter(MetaEntity& entity) { return entity.hasPlayerLevel() && !meta_.hasDailyReward(); }

void UnlockDailyRewardSystem::Execute(std::vector<MetaEntity*>& entities) {
    const int unlockLevel = config_.dailyRewardConfig().unlockLevel;
    for (MetaEntity* entity : entities) {
        // Asked again although the filter did so, because an entity earlier in this same batch may
        // have created the record. A second one would reset the progress.
        if (meta_.hasDailyReward() || !entity->hasPlayerLevel()) continue;
        // At or above, so a player whose level jumps past the threshold is let in too.
        if (entity->playerLevel().currentLevel >= unlockLevel)
            meta_.SetDailyReward(0, -1, engine::DateTime::MinValue(), 0);
    }
}

// --- Next day ------------------------------------------------------------------------------------

DailyRewardSystem::DailyRewardSystem(Contexts& contexts)
    : ecs::ReactiveSystem<MetaEntity>(contexts.meta(), ecs::Added(MetaMatcher::RefreshDailyRewardDay())) {}

bool DailyRewardSystem::Filter(MetaEntity& entity) { return entity.isRefreshDailyRewardDay(); }

void DailyRewardSystem::Execute(std::vector<MetaEntity*>& entities) {
    for (MetaEntity* entity : entities) {
        if (entity->hasDailyReward()) {
            const DailyRewardComponent record = entity->dailyReward();
            const engine::DateTime today = UtcNow().Date();
            // Both conditions are needed: an unclaimed day holds the cycle where it is, and the
            // comparison uses whole dates, not 24 hours. A claim at 23:50 lets the next day open
            // at 00:10.
            if (record.dayIndex == record.lastClaimedDayIndex && today >= record.lastClaimedDate.Date().AddDays(1))
                entity->ReplaceDailyReward(record.dayIndex + 1, record.lastClaimedDayIndex, record.lastClaimedDate,
                                           record.lastClaimedChestIndex);
        }
        entity->isRefreshDailyRewardDay(false);
    }
}

// --- Day claims ----------------------------------------------------------------------------------

ClaimDailyRewardSystem::ClaimDailyRewardSystem(Contexts& contexts)
    : ecs::ReactiveSystem<MetaEntity>(contexts.meta(), ecs::Added(MetaMatcher::ClaimDailyReward())),
      config_(contexts.config()) {}

bool ClaimDailyRewardSystem::Filter(MetaEntity& entity) { return entity.isClaimDailyReward(); }

void ClaimDailyRewardSystem::Execute(std::vector<MetaEntity*>& entities) {
    for (MetaEntity* entity : entities) {
        ThenClear(
            [&] {
                // This leaves just the inner function, so the flag is still cleared afterwards.
                if (!entity->hasDailyReward()) return;
                // A copy on purpose: the record is replaced below, and the loop still needs the
                // day that was last claimed before.
                const DailyRewardComponent record = entity->dailyReward();
                // Marked before anything is granted, so if a script throws halfway, a new request
                // cannot grant the same days twice. When the day is claimed already, the record
                // and its date stay untouched.
                if (record.lastClaimedDayIndex != record.dayIndex)
                    entity->ReplaceDailyReward(record.dayIndex, record.dayIndex, UtcNow(),
                                               record.lastClaimedChestIndex);
                const DailyRewardConfigComponent& config = config_.dailyRewardConfig();
                auto rewards = std::make_shared<RewardHelper::RewardData>();
                // From last claimed 2 and current day 4 this grants days 3 and 4. A new record
                // starts at -1, so its first claim begins with day 0. With nothing left to claim
                // the loop does not run.
                for (int day = record.lastClaimedDayIndex + 1; day <= record.dayIndex; ++day) {
                    const auto* pool = DailyRewardExtensions::GetDayPool(config, day);
                    // A missing or empty pool gives a null entry, which grants nothing and lets
                    // the remaining days go on.
                    Grant(DailyRewardExtensions::PickEntry(pool, day), day, DAY_SOURCE, rewards);
                    GameServices::AnalyticsHandler()->SendDailyRewardEvent(day);
                }
                ShowRewards(rewards);
            },
            [entity] { entity->isClaimDailyReward(false); });
    }
}

// --- Chest claims --------------------------------------------------------------------------------

ClaimDailyRewardChestSystem::ClaimDailyRewardChestSystem(Contexts& contexts)
    : ecs::ReactiveSystem<MetaEntity>(contexts.meta(), ecs::Added(MetaMatcher::ClaimDailyRewardChest())),
      config_(contexts.config()) {}

bool ClaimDailyRewardChestSystem::Filter(MetaEntity& entity) { return entity.isClaimDailyRewardChest(); }

void ClaimDailyRewardChestSystem::Execute(std::vector<MetaEntity*>& entities) {
    for (MetaEntity* entity : entities) {
        ThenClear(
            [&] {
                if (!entity->hasDailyReward()) return;
                const DailyRewardComponent record = entity->dailyReward();
                const DailyRewardConfigComponent& config = config_.dailyRewardConfig();
                // For interval 7 and day index 13 this is 14 / 7 = 2, so with none claimed before,
                // chests 1 and 2 are granted below.
                const int earned = DailyRewardExtensions::GetEarnedChests(record.dayIndex, config.chestDayInterval);
                if (record.lastClaimedChestIndex != earned)
                    entity->ReplaceDailyReward(record.dayIndex, record.lastClaimedDayIndex, UtcNow(), earned);
                auto rewards = std::make_shared<RewardHelper::RewardData>();
                for (int chest = record.lastClaimedChestIndex + 1; chest <= earned; ++chest) {
                    // Days have a pool for each day of the week, but chests share a single one,
                    // and the chest number as seed decides the entry.
                    Grant(DailyRewardExtensions::PickEntry(config.chestRewardPoolList.get(), chest), chest,
                          CHEST_SOURCE, rewards);
                    GameServices::AnalyticsHandler()->SendBoxOpenEvent(CHEST_BOX_ID_PREFIX + std::to_string(chest),
                                                                       CHEST_SOURCE, rewards->totalDict);
                }
                ShowRewards(rewards);
            },
            [entity] { entity->isClaimDailyRewardChest(false); });
    }
}

// --- The list ------------------------------------------------------------------------------------

DailyRewardSystems::DailyRewardSystems(Contexts& contexts) {
    Add(std::make_unique<UnlockDailyRewardSystem>(contexts));
    // Placed before the claims, so a day opened by a refresh can be claimed in the same pass.
    Add(std::make_unique<DailyRewardSystem>(contexts));
    Add(std::make_unique<ClaimDailyRewardSystem>(contexts));
    Add(std::make_unique<ClaimDailyRewardChestSystem>(contexts));
}
