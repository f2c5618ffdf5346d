/*
 * Builds currency text from configuration and opens the reward popup. For the popup, the runs are
 * read into one record, coins are made for that record, and the popup's properties are then given
 * the record's own item and currency lists, so the rewards it shows are the ones the coins were
 * made for.
 */
#include "gameui/shortcuts/UIHelper.h"

#include <fmt/format.h>

#include "core/config/ConfigManager.h"
#include "ecs/gen/ConfigApi.gen.h"
#include "gameui/flying/FlyingObjectHelper.h"

std::string UIHelper::GetCurrencyRichText(const std::string& currencyId) {
    const ConfigEntity* config = ConfigManager::GetConfig(currencyId);
    if (config == nullptr || !config->hasCurrencyConfig()) return {};
    return "<sprite name=\"" + config->currencyConfig().textSprite + "\">";
}

std::string UIHelper::FormatCurrency(const std::string& currencyId, double amount) {
    return fmt::format("{} {}", GetCurrencyRichText(currencyId), amount);
}

std::shared_ptr<RewardHelper::RewardData> UIHelper::ShowRewardPopup(
    const std::string& chestId, const std::vector<const FunctionData*>& functionData,
    UIPopupShortcut<RewardPopupProperties>::Edit edit) {
    auto rewardData = std::make_shared<RewardHelper::RewardData>();
    for (const FunctionData* data : functionData)
        if (data != nullptr) RewardHelper::GetRewardData(data, rewardData);
    if (!rewardData->HasAnyReward()) return rewardData;

    // Done before Show, so the rewards are complete when the popup gets them.
    FlyingObjectHelper::CreateFlyingObjects(*rewardData);
    // The captures are by value, so they stay valid even if the function runs after this call has
    // returned.
    UIViews::Popup::Reward().Show(
        [chestId, rewardData, edit = std::move(edit)](std::shared_ptr<RewardPopupProperties> properties) {
            if (!properties) properties = std::make_shared<RewardPopupProperties>();
            properties->chestVisual = chestId;
            properties->items = rewardData->items;
            properties->currencies = rewardData->currencies;
            properties->title = REWARD_POPUP_TITLE;
            properties->autoOpen = true;
            properties->description.clear();
            // The caller's edit runs last and can override what was set above.
            return edit ? edit(std::move(properties)) : properties;
        });
    return rewardData;
}
