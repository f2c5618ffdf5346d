#pragma once
// A queued reward popup: builds the rewards of a script run (or of plain currency amounts) with
// their paused coins when pushed, shows the reward popup with them when it starts, and completes
// once every coin of every reward has reached its counter. Rewards with no coin to wait for (items
// only, or every coin already in) complete inside Start; nothing to show completes at once.
#include <optional>
#include <string>

#include "core/script/FunctionData.h"
#include "gameui/rewards/RewardViewModel.h"
#include "meta/actionqueue/AbstractAction.h"
#include "meta/actionqueue/RewardResult.h"
#include "platform/engine/Object.h"
#include "ui/flying/FlyingObjectModule.h"

class RewardsWithPopupAction : public AbstractAction {
public:
    // What the script run of `functionData` granted, shown with the chest `chestVisual`.
    RewardsWithPopupAction(FunctionData functionData, std::string chestVisual)
        : functionData_(std::move(functionData)), chestVisual_(std::move(chestVisual)) {}
    // One currency reward per entry of `rewardResult`, with no chest.
    explicit RewardsWithPopupAction(RewardResult rewardResult) : rewardResult_(std::move(rewardResult)) {}
    ~RewardsWithPopupAction() override;

    void Create() override;
    void Start() override;
    // Stops listening to the coins.
    void End() override { Unsubscribe(); }
    void Update() override {}

    // Absent when there is no reward of that kind.
    const RewardViewModel::RewardMap& CurrenciesDict() const { return currenciesDict; }
    const RewardViewModel::RewardList& ItemsDict() const { return itemsDict; }

private:
    bool EveryFlyerReached() const;
    void OnReached(FlyingObjectModule* sender, const FlyingObjectEventArgs& args);
    void Unsubscribe();

    std::optional<FunctionData> functionData_;
    std::string chestVisual_;
    std::optional<RewardResult> rewardResult_;
    RewardViewModel::RewardMap currenciesDict;
    RewardViewModel::RewardList itemsDict;
    engine::ObjectRef<FlyingObjectModule> module_;
    bool subscribed_ = false;
};
