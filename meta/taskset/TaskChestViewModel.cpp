/*
 * Binds one chest to its set's entity and keeps its state current by listening to the set's
 * progression. Initialize validates the chest, registers the listener and runs the reward
 * functions once in sandbox mode for the preview; later progression changes refresh only the
 * state. Claim merely puts a request on the set entity, and the new state arrives through the
 * listener once the progression changes.
 */
#include "meta/taskset/TaskChestViewModel.h"

#include <algorithm>
#include <vector>

#include "core/script/AbstractOrvelScriptFunction.h"
#include "core/script/FunctionData.h"
#include "ecs/events/Contexts.h"
#include "ecs/events/gen/ContextsExtensions.gen.h"
#include "ecs/gen/ConfigApi.gen.h"
#include "gameui/rewards/RewardHelper.h"
#include "meta/taskset/TaskSetExtensions.h"

BindingSource TaskChestViewModel::GetBindingMembers() const {
    static const BindingTable<TaskChestViewModel> table =
        BindingTable<TaskChestViewModel>()
            .Property("RequiredPoint", &TaskChestViewModel::RequiredPoint)
            .Property("CurrentState", &TaskChestViewModel::CurrentState)
            .Property("Rewards", [](const TaskChestViewModel& chest) {
                auto items = std::make_shared<std::vector<BindingValue>>();
                if (chest.Rewards_)
                    for (const RewardViewModel::RewardPair& pair : *chest.Rewards_) items->emplace_back(pair);
                return BindingList(items);
            });
    return BindingSource::Of(this, table);
}

void TaskChestViewModel::Initialize(BindingValue arg) {
    if (const ChestData* chest = arg.As<ChestData>()) Initialize(*chest);
}

void TaskChestViewModel::Initialize(const ChestData& chest) {
    const ConfigEntity* config = TaskSetExtensions::GetTaskSetConfig(chest.first);
    MetaEntity* set = ContextsExtensions::GetEntityWithUniqueId(Contexts::sharedInstance().meta(), chest.first);
    const auto* chests = config != nullptr ? config->tasksConfig().rewards.get() : nullptr;
    // The checks come before Destroy, so an unknown set or an index out of range leaves the
    // present binding untouched.
    if (chests == nullptr || set == nullptr || chest.second < 0 || chest.second >= static_cast<int>(chests->size()))
        return;
    // Detaches from the set of an earlier Initialize, so a reused view model does not stay
    // registered there.
    Destroy();
    data_ = chest;
    set_ = set;
    const TasksConfigComponent::RewardData& reward = (*chests)[static_cast<std::size_t>(chest.second)];
    // Assigned before UpdateState, which compares the set's points with it.
    RequiredPoint_ = reward.requiredPoint;
    OnPropertyChanged("RequiredPoint");
    UpdateState();
    set->AddTaskProgressionListener(this);

    FunctionData preview;
    preview.source = chest.first;
    preview.isSandbox = true;
    // A set without an expire time gets no chest seed, and the preview runs with the default one.
    if (set->hasTaskSet() && set->taskSet().expireTime)
        preview.seed = TaskSetExtensions::GetChestSeed(*set->taskSet().expireTime, chest.second);
    if (reward.rewards) {
        // Iterates over a copy of the list, so the loop does not depend on the configuration's own
        // list while functions run.
        const std::vector<OrvelScriptFunctionPtr> run = *reward.rewards;
        for (const OrvelScriptFunctionPtr& function : run)
            if (function) function->Execute(&preview);
    }
    Rewards_ = RewardHelper::GetRewardData(&preview)->allRewards;
    OnPropertyChanged("Rewards");
}

void TaskChestViewModel::UpdateState() {
    MetaEntity* set = set_.get();
    if (set == nullptr || !set->hasTaskProgression()) return;
    const TaskProgressionComponent& progression = set->taskProgression();
    const bool claimed =
        progression.claimedRewards && std::find(progression.claimedRewards->begin(), progression.claimedRewards->end(),
                                                data_.second) != progression.claimedRewards->end();
    // Claimed is tested first because a claimed chest still meets its point requirement.
    // Otherwise, with 20 points required, 19 is not claimable and 20 is.
    if (claimed)
        CurrentState_ = State::Claimed;
    else
        CurrentState_ = progression.currentPoint < RequiredPoint_ ? State::NonClaimable : State::Claimable;
    OnPropertyChanged("CurrentState");
}

void TaskChestViewModel::OnTaskProgression(MetaEntity*, int, const std::shared_ptr<std::vector<int>>&) {
    UpdateState();
}

void TaskChestViewModel::Claim() {
    MetaEntity* set = set_.get();
    // One request component fits on the set, so a second claim, even for another chest, is ignored
    // while one is pending.
    if (set == nullptr || CurrentState_ != State::Claimable || set->hasClaimTaskSetReward()) return;
    set->AddClaimTaskSetReward(data_.second);
}

// Can be called repeatedly: the reference is cleared, and a set that is already gone is skipped.
void TaskChestViewModel::Destroy() {
    MetaEntity* set = set_.get();
    if (set != nullptr && set->hasTaskProgressionListener()) set->RemoveTaskProgressionListener(this);
    set_ = nullptr;
}
