#pragma once
// The daily rewards' rules: which days and chests are claimed, claimable or still ahead, how many
// chests the days have earned, and the seeded pick of a reward pool's entry that previews and
// claims share.
#include <memory>
#include <vector>

#include "ecs/gen/ConfigFwd.gen.h"
#include "ecs/gen/MetaFwd.gen.h"

class AbstractOrvelScriptFunction;

class DailyRewardExtensions {
public:
    DailyRewardExtensions() = delete;

    enum class State {
        Claimed = 0,
        Claimable = 1,
        NonClaimable = 2
    };

    // The script calls of one pool entry.
    using Entry = std::vector<std::shared_ptr<AbstractOrvelScriptFunction>>;

    // Days in a week of the cycle; the day pools are keyed 1 to 7.
    static constexpr int DAYS_IN_WEEK = 7;
    // Chests shown in one set.
    static constexpr int CHESTS_IN_SET = 5;

    // Claimed when the last claimed day is at or past `dayIndex`; else NonClaimable when the
    // current day is below it; else Claimable. Needs the daily-reward record.
    static State GetDailyRewardDayState(MetaContext& context, int dayIndex);
    // Claimed when the chests claimed reach `chestIndex` (chests count from 1); else NonClaimable
    // when fewer chests are earned; else Claimable. Needs the record and the configuration.
    static State GetDailyRewardChestState(MetaContext& context, int chestIndex);
    // False without the record; else whether the day after the last claimed one or the chest
    // after the last claimed one can be claimed.
    static bool HasUnclaimedDailyReward(MetaContext& context);

    // (dayIndex + 1) / chestDayInterval; an interval of 0 or less earns no chests.
    static int GetEarnedChests(int dayIndex, int chestDayInterval);
    // 1 to 7: the day of the week of a day index.
    static int GetDayInWeek(int dayIndex);
    // The day pool for the day of the week of `dayIndex`; null (logged) when the configuration
    // has no pool for it.
    static const std::vector<Entry>* GetDayPool(const DailyRewardConfigComponent& config, int dayIndex);
    // The entry that `seed` picks from `pool`: the global random generator is seeded with it for
    // one draw of an index in [0, size), then restored, so the same seed always picks the same
    // entry and the global sequence goes on undisturbed. Null for no pool, and (logged) for an empty one.
    static const Entry* PickEntry(const std::vector<Entry>* pool, int seed);
};
