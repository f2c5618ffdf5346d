#pragma once
// The daily-reward screen's view models: the screen (lock, current day, the week of day rewards,
// the set of five chests, the time to the next UTC midnight, the chest progress, and the claim
// requests), one day of the week, and one chest, each with the preview of what its seeded pool
// entry grants.
#include <climits>
#include <cstdint>
#include <string>

#include "ecs/gen/MetaApi.gen.h"
#include "gameui/rewards/RewardViewModel.h"
#include "meta/dailyreward/DailyRewardExtensions.h"
#include "platform/ecs/EntityRef.h"
#include "ui/binding/ViewModelBase.h"

class DailyRewardsViewModel : public ViewModelBase, public IAnyDailyRewardListener {
public:
    bool IsUnlocked() const { return IsUnlocked_; }
    // The current day, counted from 1.
    int CurrentDay() const { return CurrentDay_; }
    // Seven index-data items for the week's day indices: the day index as data, row template 1
    // for the seventh day of the week, else 0.
    const BindingList& Rewards() const { return Rewards_; }
    // The five chest numbers of the current set.
    const BindingList& Chests() const { return Chests_; }
    // The time to the next midnight UTC ("5h 12m").
    const std::string& RemainingTime() const { return RemainingTime_; }
    // The chests earned past the current set, in fifths of the set.
    float ChestProgression() const { return ChestProgression_; }

    // The argument is ignored.
    void Initialize(BindingValue arg) override;
    void Destroy() override;

    // The buttons: ask the daily-reward systems for the claimable days or chests. Nothing without
    // the daily-reward record.
    void ClaimDayRewards();
    void ClaimChestRewards();
    // Shows "daily_reward_popup".
    void OpenPopup();

    void OnAnyDailyReward(MetaEntity* entity, int dayIndex, int lastClaimedDayIndex,
                          const engine::DateTime& lastClaimedDate, int lastClaimedChestIndex) override;

    BindingSource GetBindingMembers() const override;

protected:
    void Update() override;
    void OnDestroy() override { Destroy(); }

private:
    void UpdateLists();
    void UpdateRemainingTime();
    void UpdateCurrentDay();

    bool IsUnlocked_ = false;
    int CurrentDay_ = 0;
    BindingList Rewards_;
    BindingList Chests_;
    std::string RemainingTime_;
    float ChestProgression_ = 0.0f;

    // The week and chest set shown, the smallest int before the first.
    int week_ = INT_MIN;
    int chestSet_ = INT_MIN;
    // The UTC second of the last remaining-time update.
    int64_t second_ = INT64_MIN;
    ecs::EntityRef<MetaEntity> listener_;
};

class DailyRewardViewModel : public ViewModelBase, public IAnyDailyRewardListener {
public:
    // 1 to 7.
    int DayInWeek() const { return DayInWeek_; }
    DailyRewardExtensions::State CurrentState() const { return CurrentState_; }
    // What the day's pool entry grants, as (id, reward) pairs.
    const RewardViewModel::RewardList& Rewards() const { return Rewards_; }
    int dayIndex() const { return dayIndex_; }

    // `arg` is the day index (an int); anything else is logged and shows nothing.
    void Initialize(BindingValue arg) override;
    void Initialize(int dayIndex);
    void Destroy() override;

    void OnAnyDailyReward(MetaEntity* entity, int dayIndex, int lastClaimedDayIndex,
                          const engine::DateTime& lastClaimedDate, int lastClaimedChestIndex) override;

    BindingSource GetBindingMembers() const override;

protected:
    void OnDestroy() override { Destroy(); }

private:
    void UpdateState();

    int DayInWeek_ = 1;
    DailyRewardExtensions::State CurrentState_ = DailyRewardExtensions::State::NonClaimable;
    RewardViewModel::RewardList Rewards_;
    int dayIndex_ = 0;
    ecs::EntityRef<MetaEntity> listener_;
};

class DailyRewardChestViewModel : public ViewModelBase, public IAnyDailyRewardListener {
public:
    // The day that earns the chest.
    int Day() const { return Day_; }
    DailyRewardExtensions::State CurrentState() const { return CurrentState_; }
    const RewardViewModel::RewardList& Rewards() const { return Rewards_; }
    int chestNumber() const { return chestNumber_; }

    // `arg` is the chest number (an int, from 1); anything else is logged and shows nothing.
    void Initialize(BindingValue arg) override;
    void Initialize(int chestNumber);
    void Destroy() override;

    void OnAnyDailyReward(MetaEntity* entity, int dayIndex, int lastClaimedDayIndex,
                          const engine::DateTime& lastClaimedDate, int lastClaimedChestIndex) override;

    BindingSource GetBindingMembers() const override;

protected:
    void OnDestroy() override { Destroy(); }

private:
    void UpdateState();

    int Day_ = 0;
    DailyRewardExtensions::State CurrentState_ = DailyRewardExtensions::State::NonClaimable;
    RewardViewModel::RewardList Rewards_;
    int chestNumber_ = 0;
    ecs::EntityRef<MetaEntity> listener_;
};
