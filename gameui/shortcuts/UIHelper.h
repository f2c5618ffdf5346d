#pragma once
// The popups' helpers: currency amounts as text with the currency's inline sprite, and the reward
// popup opened for what a set of script runs granted.
#include <memory>
#include <string>
#include <vector>

#include "core/script/FunctionData.h"
#include "gameui/rewards/RewardHelper.h"
#include "gameui/shortcuts/UIViews.h"

class UIHelper {
public:
    UIHelper() = delete;

    static constexpr const char* REWARD_POPUP_TITLE = "Chest Earned!";

    // <sprite name="{textSprite}"> for the currency's configured text sprite. A currency without
    // configuration (the lookup logs it) gives an empty text.
    static std::string GetCurrencyRichText(const std::string& currencyId);
    // "{sprite tag} {amount}", the amount in its shortest round-trip form without grouping (1500
    // gives "1500", 2.5 gives "2.5").
    static std::string FormatCurrency(const std::string& currencyId, double amount);
    // Reads every run's grant into one record (null entries skipped); when it holds a reward, makes
    // its paused coins (currencies first) and opens the reward popup for chest `chestId`, the
    // properties passed through `edit` when given. Returns the record either way.
    static std::shared_ptr<RewardHelper::RewardData> ShowRewardPopup(
        const std::string& chestId, const std::vector<const FunctionData*>& functionData,
        UIPopupShortcut<RewardPopupProperties>::Edit edit = {});
};
