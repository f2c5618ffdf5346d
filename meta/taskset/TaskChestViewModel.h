#pragma once
// One chest of a task set's points bar: the points it opens at, whether it is claimed, claimable
// or not yet reached, and a preview of its contents run as a dry run with the grant's seed, so the
// preview shows exactly what the claim gives. Claim asks for the grant.
#include <memory>
#include <string>
#include <utility>

#include "ecs/gen/MetaApi.gen.h"
#include "meta/dailyreward/DailyRewardExtensions.h"
#include "gameui/rewards/RewardViewModel.h"
#include "platform/ecs/EntityRef.h"
#include "ui/binding/ViewModelBase.h"

class TaskChestViewModel : public ViewModelBase, public ITaskProgressionListener {
public:
    // A chest is claimed, claimable or not yet reached, as the daily rewards' chests are.
    using State = DailyRewardExtensions::State;
    // (task-set id, chest index).
    using ChestData = std::pair<std::string, int>;

    // The binder hands the pair boxed; anything else is ignored.
    void Initialize(BindingValue arg) override;
    void Initialize(const ChestData& chest);
    void Destroy() override;
    // Asks for the grant when the chest is claimable and no request is pending.
    void Claim();
    void OnTaskProgression(MetaEntity* entity, int currentPoint,
                           const std::shared_ptr<std::vector<int>>& claimedRewards) override;

    int RequiredPoint() const { return RequiredPoint_; }
    State CurrentState() const { return CurrentState_; }
    const RewardViewModel::RewardList& Rewards() const { return Rewards_; }
    const ChestData& data() const { return data_; }

    BindingSource GetBindingMembers() const override;

private:
    void UpdateState();

    int RequiredPoint_ = 0;
    State CurrentState_ = State::NonClaimable;
    RewardViewModel::RewardList Rewards_;
    ChestData data_;
    ecs::EntityRef<MetaEntity> set_;
};
