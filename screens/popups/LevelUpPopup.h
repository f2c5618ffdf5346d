#pragma once
// The rewards of a player level-up: the entries of the reward list with their paused coins, which
// start flying from the entries when the player collects them.
#include <string>

#include "core/list/ListController.h"
#include "gameui/shortcuts/UIViews.h"
#include "platform/engine/Object.h"
#include "ui/binding/BindingTable.h"
#include "ui/framework/UIPopup.h"

class LevelUpPopup : public UIPopup<LevelUpPopupProperties>, public IBindingSource {
public:
    bool HasReward() const { return hasReward_; }
    // The caller's allRewards list itself, emptied after the popup has disappeared.
    const RewardViewModel::RewardList& Rewards() const { return rewards_; }

    // The list that shows Rewards, one RewardViewModel per entry (a path as UIScenePaths.h reads
    // it, resolved when initialised).
    engine::ObjectRef<ListController> rewardList;
    std::string rewardListPath;

    // The collect button: hides the popup, then starts every entry's coins in list order.
    void ClosePopup();

    BindingSource GetBindingMembers() const override;

protected:
    void OnInitialized() override;
    void OnBeforeAppear() override;
    void OnAfterDisappear() override;

private:
    bool hasReward_ = false;
    RewardViewModel::RewardList rewards_;
};
