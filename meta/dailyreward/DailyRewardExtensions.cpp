/*
 * Works out from the daily-reward record and the configuration what can be claimed, and picks the
 * pool entry that a claim grants. The record is just read here. Both state functions look at the
 * claimed mark first and at the progress second, and the check for unclaimed rewards asks them
 * about the next day and the next chest.
 */
#include "meta/dailyreward/DailyRewardExtensions.h"

#include <cstdint>
#include <string>

#include "core/logging/Dbg.h"
#include "ecs/events/Contexts.h"
#include "ecs/gen/ConfigApi.gen.h"
#include "ecs/gen/MetaApi.gen.h"
#include "platform/engine/Random.h"

namespace {

int ChestDayInterval() { return Contexts::sharedInstance().config().dailyRewardConfig().chestDayInterval; }

}  // namespace

DailyRewardExtensions::State DailyRewardExtensions::GetDailyRewardDayState(MetaContext& context, int dayIndex) {
    const DailyRewardComponent& record = context.dailyReward();
    // With current day 0 and last claimed day -1, day 0 is claimable and day 1 is still ahead.
    if (record.lastClaimedDayIndex >= dayIndex) return State::Claimed;
    if (record.dayIndex < dayIndex) return State::NonClaimable;
    return State::Claimable;
}

DailyRewardExtensions::State DailyRewardExtensions::GetDailyRewardChestState(MetaContext& context, int chestIndex) {
    const DailyRewardComponent& record = context.dailyReward();
    if (record.lastClaimedChestIndex >= chestIndex) return State::Claimed;
    if (GetEarnedChests(record.dayIndex, ChestDayInterval()) < chestIndex) return State::NonClaimable;
    return State::Claimable;
}

bool DailyRewardExtensions::HasUnclaimedDailyReward(MetaContext& context) {
    if (!context.hasDailyReward()) return false;
    const DailyRewardComponent& record = context.dailyReward();
    // Asking about the next one is enough: claims run in order, so if a later day or chest were
    // open, the next would be too.
    return GetDailyRewardDayState(context, record.lastClaimedDayIndex + 1) == State::Claimable ||
           GetDailyRewardChestState(context, record.lastClaimedChestIndex + 1) == State::Claimable;
}

int DailyRewardExtensions::GetEarnedChests(int dayIndex, int chestDayInterval) {
    if (chestDayInterval <= 0) return 0;
    // Day indexes start at 0, so with an interval of 7 day 5 gives 6 / 7 = 0 chests and day 6
    // gives 7 / 7 = 1. Widening before the + 1 keeps the largest int from overflowing.
    return static_cast<int>((static_cast<int64_t>(dayIndex) + 1) / chestDayInterval);
}

int DailyRewardExtensions::GetDayInWeek(int dayIndex) {
    const int day = dayIndex % DAYS_IN_WEEK;
    // The C++ remainder keeps the sign of the dividend, so a negative index is shifted back into
    // range: -1 gives -1 + 7 + 1 = 7, and index 8 gives 2.
    return (day < 0 ? day + DAYS_IN_WEEK : day) + 1;
}

const std::vector<DailyRewardExtensions::Entry>* DailyRewardExtensions::GetDayPool(
    const DailyRewardConfigComponent& config, int dayIndex) {
    const int day = GetDayInWeek(dayIndex);
    if (config.dayRewardPoolList) {
        auto found = config.dayRewardPoolList->find(day);
        if (found != config.dayRewardPoolList->end()) return &found->second;
    }
    Dbg::LogError<DailyRewardExtensions>("The daily rewards have no pool for day " + std::to_string(day) +
                                         " of the week");
    return nullptr;
}

const DailyRewardExtensions::Entry* DailyRewardExtensions::PickEntry(const std::vector<Entry>* pool, int seed) {
    if (pool == nullptr) return nullptr;
    if (pool->empty()) {
        Dbg::LogError<DailyRewardExtensions>("An empty daily reward pool has no entry to pick for " +
                                             std::to_string(seed));
        return nullptr;
    }
    const engine::Random::State saved = engine::Random::state();
    engine::Random::InitState(seed);
    // The upper bound is exclusive, so the index fits the pool, which was checked for being empty
    // above.
    const int index = engine::Random::Range(0, static_cast<int32_t>(pool->size()));
    engine::Random::state(saved);
    return &(*pool)[static_cast<std::size_t>(index)];
}
