/*
 * Lists the named fields of the view property classes and holds the one set of shortcuts through
 * which panels and popups are opened. Each field table is a function-local static built on first
 * use, and it names its base class's table as its parent, so the base's fields are not listed
 * again. The accessors at the end go through a single constant set of shortcuts, also made on
 * first use, and return references into it.
 */
#include "gameui/shortcuts/UIViews.h"

// The first argument is the address of the table that the call returns, not a pointer to the
// function, because the call binds tighter than the `&`. The base table therefore has to live at
// least as long as this one. A panel names UIPanelProperties as its base; the popups below name
// UIPopupProperties.
const UIPropertyTable& CurrencyPanelProperties::Fields() {
    static const UIPropertyTable table(
        &UIPanelProperties::Fields(),
        {UIPropertyField::Of("currencies", &CurrencyPanelProperties::currencies),
         UIPropertyField::Of("isButtonsInteractable", &CurrencyPanelProperties::isButtonsInteractable)});
    return table;
}

// Each entry pairs a string with a member pointer. The compiler checks the member but not the
// string, so renaming a member means changing its string by hand; in these tables the two are
// spelled alike.
const UIPropertyTable& GenericPopupProperties::Fields() {
    static const UIPropertyTable table(&UIPopupProperties::Fields(),
                                       {UIPropertyField::Of("title", &GenericPopupProperties::title),
                                        UIPropertyField::Of("text", &GenericPopupProperties::text),
                                        UIPropertyField::Of("buttonText", &GenericPopupProperties::buttonText)});
    return table;
}

// A member left out of the list still compiles and can be set from C++, but it is not part of the
// table returned here.
const UIPropertyTable& LevelUpPopupProperties::Fields() {
    static const UIPropertyTable table(&UIPopupProperties::Fields(),
                                       {UIPropertyField::Of("rewards", &LevelUpPopupProperties::rewards)});
    return table;
}

const UIPropertyTable& OfflineEarningsPopupProperties::Fields() {
    static const UIPropertyTable table(&UIPopupProperties::Fields(),
                                       {UIPropertyField::Of("killCount", &OfflineEarningsPopupProperties::killCount)});
    return table;
}

// UIHelper::ShowRewardPopup fills title, description, chestVisual, items, currencies and autoOpen.
// It does not touch titleVisual and onClose, which leaves them to the caller's edit.
const UIPropertyTable& RewardPopupProperties::Fields() {
    static const UIPropertyTable table(&UIPopupProperties::Fields(),
                                       {UIPropertyField::Of("title", &RewardPopupProperties::title),
                                        UIPropertyField::Of("description", &RewardPopupProperties::description),
                                        UIPropertyField::Of("chestVisual", &RewardPopupProperties::chestVisual),
                                        UIPropertyField::Of("titleVisual", &RewardPopupProperties::titleVisual),
                                        UIPropertyField::Of("items", &RewardPopupProperties::items),
                                        UIPropertyField::Of("currencies", &RewardPopupProperties::currencies),
                                        UIPropertyField::Of("autoOpen", &RewardPopupProperties::autoOpen),
                                        UIPropertyField::Of("onClose", &RewardPopupProperties::onClose)});
    return table;
}

// The member pointer also tells Of which class and member type it deals with, so no type has to be
// written out per field.
const UIPropertyTable& ShopConfirmationPopupProperties::Fields() {
    static const UIPropertyTable table(
        &UIPopupProperties::Fields(),
        {UIPropertyField::Of("name", &ShopConfirmationPopupProperties::name),
         UIPropertyField::Of("rewards", &ShopConfirmationPopupProperties::rewards),
         UIPropertyField::Of("sprite", &ShopConfirmationPopupProperties::sprite),
         UIPropertyField::Of("costCurrency", &ShopConfirmationPopupProperties::costCurrency),
         UIPropertyField::Of("costAmount", &ShopConfirmationPopupProperties::costAmount),
         UIPropertyField::Of("purchase", &ShopConfirmationPopupProperties::purchase)});
    return table;
}

const UIPropertyTable& ShopPopupProperties::Fields() {
    static const UIPropertyTable table(&UIPopupProperties::Fields(),
                                       {UIPropertyField::Of("source", &ShopPopupProperties::source),
                                        UIPropertyField::Of("category", &ShopPopupProperties::category)});
    return table;
}

const UIPropertyTable& SkillUnlockPopupProperties::Fields() {
    static const UIPropertyTable table(&UIPopupProperties::Fields(),
                                       {UIPropertyField::Of("type", &SkillUnlockPopupProperties::type),
                                        UIPropertyField::Of("healthAmount", &SkillUnlockPopupProperties::healthAmount),
                                        UIPropertyField::Of("skillUnlock", &SkillUnlockPopupProperties::skillUnlock)});
    return table;
}

// Initialising a local static happens once even if several threads arrive together, and later
// calls return the same object, so its address can be used as a parent by another table.
const UIPropertyTable& StartPopupProperties::Fields() {
    static const UIPropertyTable table(&UIPopupProperties::Fields(),
                                       {UIPropertyField::Of("isFirstOpen", &StartPopupProperties::isFirstOpen)});
    return table;
}

// Every shortcut, in the order they are made.
struct UIViews::Shortcuts {
    // The template argument fixes the properties type that an edit works on, and the string is the
    // name the shortcut is made with. The compiler cannot tell whether that name matches a view.
    // The other four panels have no fields of their own and use the base type.
    UIPanelShortcut<CurrencyPanelProperties> currency{"currency_panel"};
    UIPanelShortcut<UIPanelProperties> levelTop{"level_top_panel"};
    UIPanelShortcut<UIPanelProperties> levelCentre{"level_centre_panel"};
    UIPanelShortcut<UIPanelProperties> levelBottom{"level_bottom_panel"};
    UIPanelShortcut<UIPanelProperties> upgrade{"upgrade_panel"};
    UIPopupShortcut<GenericPopupProperties> generic{"generic_popup"};
    UIPopupShortcut<ShopPopupProperties> shop{"shop_popup"};
    // This popup adds no fields, so it uses the popup base directly, as do revive and restart.
    UIPopupShortcut<UIPopupProperties> settings{"settings_popup"};
    UIPopupShortcut<LevelUpPopupProperties> levelUp{"level_up_popup"};
    UIPopupShortcut<ShopConfirmationPopupProperties> shopConfirmation{"shop_confirmation_popup"};
    UIPopupShortcut<RewardPopupProperties> reward{"reward_popup"};
    // Uses the plain popup base and not RewardPopupProperties, so an edit written for the reward
    // popup does not fit it.
    UIPopupShortcut<UIPopupProperties> dailyReward{"daily_reward_popup"};
    UIPopupShortcut<OfflineEarningsPopupProperties> offlineEarnings{"offline_earnings_popup"};
    UIPopupShortcut<UIPopupProperties> revive{"revive_popup"};
    UIPopupShortcut<UIPopupProperties> restart{"restart_popup"};
    UIPopupShortcut<SkillUnlockPopupProperties> skillUnlock{"skill_unlock_popup"};
    UIPopupShortcut<StartPopupProperties> start{"start_popup"};
};

const UIViews::Shortcuts& UIViews::All() {
    // Made on the first call and not at program start, so code that runs during another file's
    // static initialisation can already use it. Being const, the shared shortcuts cannot be
    // reassigned by a caller.
    static const Shortcuts shortcuts;
    return shortcuts;
}

// A new panel needs a member in Shortcuts, an accessor here and its declaration in the header. The
// reference points into the static set, so a caller may keep it.
const UIPanelShortcut<CurrencyPanelProperties>& UIViews::Panel::Currency() { return All().currency; }
const UIPanelShortcut<UIPanelProperties>& UIViews::Panel::LevelTop() { return All().levelTop; }
const UIPanelShortcut<UIPanelProperties>& UIViews::Panel::LevelCentre() { return All().levelCentre; }
const UIPanelShortcut<UIPanelProperties>& UIViews::Panel::LevelBottom() { return All().levelBottom; }
const UIPanelShortcut<UIPanelProperties>& UIViews::Panel::Upgrade() { return All().upgrade; }

// The return type has to name the same properties class as the member in Shortcuts, so that the
// reference binds to the member itself.
const UIPopupShortcut<GenericPopupProperties>& UIViews::Popup::Generic() { return All().generic; }
const UIPopupShortcut<ShopPopupProperties>& UIViews::Popup::Shop() { return All().shop; }
const UIPopupShortcut<UIPopupProperties>& UIViews::Popup::Settings() { return All().settings; }
const UIPopupShortcut<LevelUpPopupProperties>& UIViews::Popup::LevelUp() { return All().levelUp; }
const UIPopupShortcut<ShopConfirmationPopupProperties>& UIViews::Popup::ShopConfirmation() {
    return All().shopConfirmation;
}
// UIHelper::ShowRewardPopup opens its popup through this accessor.
const UIPopupShortcut<RewardPopupProperties>& UIViews::Popup::Reward() { return All().reward; }
const UIPopupShortcut<UIPopupProperties>& UIViews::Popup::DailyReward() { return All().dailyReward; }
const UIPopupShortcut<OfflineEarningsPopupProperties>& UIViews::Popup::OfflineEarnings() {
    return All().offlineEarnings;
}
const UIPopupShortcut<UIPopupProperties>& UIViews::Popup::Revive() { return All().revive; }
const UIPopupShortcut<UIPopupProperties>& UIViews::Popup::Restart() { return All().restart; }
const UIPopupShortcut<SkillUnlockPopupProperties>& UIViews::Popup::SkillUnlock() { return All().skillUnlock; }
const UIPopupShortcut<StartPopupProperties>& UIViews::Popup::Start() { return All().start; }
