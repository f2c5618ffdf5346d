#pragma once
// The offer for the kills made while the player was away: two gold per kill, paid when it closes,
// with coins flying from the popup's gold icon. Play is paused while it is shown, by replacing the
// game state so that its listeners hear of it.
#include <string>

#include "gameui/shortcuts/UIViews.h"
#include "platform/engine/Object.h"
#include "ui/binding/BindingTable.h"
#include "ui/framework/UIPopup.h"

class GameContext;

class OfflineEarningsPopup : public UIPopup<OfflineEarningsPopupProperties>, public IBindingSource {
public:
    static constexpr int GOLD_PER_KILL = 2;

    const std::string& KilledEnemyInfo() const { return killedEnemyInfo_; }
    const std::string& RewardAmountText() const { return rewardAmountText_; }

    // The gold paid on closing.
    int rewardAmount = 0;
    GameContext* gameContext = nullptr;
    // Where the coins start (a path as UIScenePaths.h reads it, resolved when initialised).
    engine::ObjectRef<engine::SceneObject> goldTransform;
    std::string goldTransformPath;

    // The collect button: hides the popup, pays the gold and starts the coins.
    void ClosePopup();

    BindingSource GetBindingMembers() const override;

protected:
    void OnInitialized() override;
    void OnBeforeAppear() override;
    void OnAfterDisappear() override;

private:
    std::string killedEnemyInfo_;
    std::string rewardAmountText_;
};
