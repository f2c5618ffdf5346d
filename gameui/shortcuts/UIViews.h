#pragma once
// The registry of the game's panels and popups: one typed shortcut per frame id, with the
// properties class that frame opens with, and those properties classes. The shortcuts are made
// together, in the order listed, on first use of any of them.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "battle/skills/types/SkillType.h"
#include "gameui/rewards/RewardHelper.h"
#include "gameui/rewards/RewardViewModel.h"
#include "platform/engine/SpriteAtlas.h"
#include "ui/binding/BindingValue.h"
#include "ui/framework/UIProperties.h"
#include "ui/framework/UIShortcuts.h"

// The counters a currency panel shows.
enum class Currency {
    Lives = 1,
    Gold = 2,
    Xp = 4,
    Diamond = 8
};
template <>
inline constexpr bool IsFlagsEnumeration<Currency> = true;
constexpr Currency operator|(Currency a, Currency b) {
    return static_cast<Currency>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr Currency operator&(Currency a, Currency b) {
    return static_cast<Currency>(static_cast<int>(a) & static_cast<int>(b));
}

class CurrencyPanelProperties : public UIPropertiesBase<CurrencyPanelProperties, UIPanelProperties> {
public:
    Currency currencies = Currency::Lives | Currency::Gold | Currency::Xp;
    bool isButtonsInteractable = true;

    static const UIPropertyTable& Fields();
};

class GenericPopupProperties : public UIPropertiesBase<GenericPopupProperties, UIPopupProperties> {
public:
    std::string title;
    std::string text;
    std::string buttonText;

    static const UIPropertyTable& Fields();
};

class LevelUpPopupProperties : public UIPropertiesBase<LevelUpPopupProperties, UIPopupProperties> {
public:
    std::shared_ptr<RewardHelper::RewardData> rewards;

    static const UIPropertyTable& Fields();
};

class OfflineEarningsPopupProperties : public UIPropertiesBase<OfflineEarningsPopupProperties, UIPopupProperties> {
public:
    // The number of kills the offer pays for.
    int killCount = 0;

    static const UIPropertyTable& Fields();
};

class RewardPopupProperties : public UIPropertiesBase<RewardPopupProperties, UIPopupProperties> {
public:
    std::string title;
    std::string description;
    // The id of the chest to show; empty for none.
    std::string chestVisual;
    // The id of the title decoration to show.
    std::string titleVisual = "default";
    RewardViewModel::RewardList items;
    // Currency id to its reward.
    RewardViewModel::RewardMap currencies;
    bool autoOpen = false;
    // Runs after the popup has disappeared.
    std::function<void()> onClose;

    static const UIPropertyTable& Fields();
};

class ShopConfirmationPopupProperties : public UIPropertiesBase<ShopConfirmationPopupProperties, UIPopupProperties> {
public:
    std::string name;
    RewardViewModel::RewardList rewards;
    std::optional<engine::Sprite> sprite;
    std::string costCurrency;
    double costAmount = 0.0;
    // Runs on confirmation.
    std::function<void()> purchase;

    static const UIPropertyTable& Fields();
};

class ShopPopupProperties : public UIPropertiesBase<ShopPopupProperties, UIPopupProperties> {
public:
    // Where the shop was opened from, for analytics.
    std::string source;
    // The category to scroll to; empty for the top.
    std::string category;

    static const UIPropertyTable& Fields();
};

class SkillUnlockPopupProperties : public UIPropertiesBase<SkillUnlockPopupProperties, UIPopupProperties> {
public:
    SkillType type = SkillType::SLAM;
    int healthAmount = 0;
    bool skillUnlock = false;

    static const UIPropertyTable& Fields();
};

class StartPopupProperties : public UIPropertiesBase<StartPopupProperties, UIPopupProperties> {
public:
    // True greets a new player, false a returning one.
    bool isFirstOpen = false;

    static const UIPropertyTable& Fields();
};

class UIViews {
public:
    class Panel {
    public:
        static const UIPanelShortcut<CurrencyPanelProperties>& Currency();  // "currency_panel"
        static const UIPanelShortcut<UIPanelProperties>& LevelTop();  // "level_top_panel"
        static const UIPanelShortcut<UIPanelProperties>& LevelCentre();  // "level_centre_panel"
        static const UIPanelShortcut<UIPanelProperties>& LevelBottom();  // "level_bottom_panel"
        static const UIPanelShortcut<UIPanelProperties>& Upgrade();  // "upgrade_panel"
    };

    class Popup {
    public:
        static const UIPopupShortcut<GenericPopupProperties>& Generic();  // "generic_popup"
        static const UIPopupShortcut<ShopPopupProperties>& Shop();  // "shop_popup"
        static const UIPopupShortcut<UIPopupProperties>& Settings();  // "settings_popup"
        static const UIPopupShortcut<LevelUpPopupProperties>& LevelUp();  // "level_up_popup"
        // "shop_confirmation_popup"
        static const UIPopupShortcut<ShopConfirmationPopupProperties>& ShopConfirmation();
        static const UIPopupShortcut<RewardPopupProperties>& Reward();  // "reward_popup"
        static const UIPopupShortcut<UIPopupProperties>& DailyReward();  // "daily_reward_popup"
        // "offline_earnings_popup"
        static const UIPopupShortcut<OfflineEarningsPopupProperties>& OfflineEarnings();
        static const UIPopupShortcut<UIPopupProperties>& Revive();  // "revive_popup"
        // "restart_popup": offers a new run after the hero's death
        static const UIPopupShortcut<UIPopupProperties>& Restart();
        static const UIPopupShortcut<SkillUnlockPopupProperties>& SkillUnlock();  // "skill_unlock_popup"
        static const UIPopupShortcut<StartPopupProperties>& Start();  // "start_popup"
    };

private:
    struct Shortcuts;
    static const Shortcuts& All();
};
