/*
 * Shows the caller's reward list and, on closing, tells each row to collect. Appearing takes hold
 * of the shared list and creates its flying objects, closing collects through the list's rows, and
 * disappearing empties the list.
 */
#include "screens/popups/LevelUpPopup.h"

#include <vector>

#include "gameui/flying/FlyingObjectHelper.h"
#include "ui/framework/UIScenePaths.h"

BindingSource LevelUpPopup::GetBindingMembers() const {
    // Rewards reads as a list of boxed (id, reward) pairs, the form the list binder hands its rows.
    static const BindingTable<LevelUpPopup> table =
        BindingTable<LevelUpPopup>()
            .Property("HasReward", &LevelUpPopup::HasReward)
            .Property("Rewards", [](const LevelUpPopup& popup) {
                // Each read builds a new list, empty when there are no rewards.
                auto items = std::make_shared<std::vector<BindingValue>>();
                if (popup.rewards_)
                    for (const RewardViewModel::RewardPair& pair : *popup.rewards_) items->emplace_back(pair);
                return BindingList(items);
            });
    return BindingSource::Of(this, table);
}

void LevelUpPopup::OnInitialized() {
    if (!rewardList && !rewardListPath.empty())
        if (engine::SceneObject* o = FindUIObject(sceneObject(), rewardListPath))
            rewardList = o->GetBehaviour<ListController>();
}

void LevelUpPopup::OnBeforeAppear() {
    rewards_ = properties && properties->rewards ? properties->rewards->allRewards : nullptr;
    FlyingObjectHelper::CreateFlyingObjects(rewards_);
    hasReward_ = rewards_ && !rewards_->empty();
    OnPropertyChanged("HasReward");
    OnPropertyChanged("Rewards");
}

void LevelUpPopup::OnAfterDisappear() {
    // Clearing the shared list empties the caller's too; the notification then tells the bound
    // list that its entries are gone.
    if (rewards_) rewards_->clear();
    OnPropertyChanged("Rewards");
}

void LevelUpPopup::ClosePopup() {
    if (manager) manager->HidePopup(id);
    ListController* list = rewardList.get();
    if (list == nullptr) return;
    // Rows are gathered before any is collected, so a Collect that alters the list cannot disturb
    // the walk; rows without a RewardViewModel are skipped.
    std::vector<RewardViewModel*> entries;
    for (int i = 0; i < list->Length(); ++i)
        if (engine::SceneObject* row = (*list)[i].SceneObject())
            if (RewardViewModel* entry = row->GetBehaviour<RewardViewModel>()) entries.push_back(entry);
    for (RewardViewModel* entry : entries) entry->Collect();
}
