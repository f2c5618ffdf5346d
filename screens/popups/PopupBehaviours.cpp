/*
 * Ties the popup classes and shop view models to the type names and method names that templates
 * use. Popup installs a reader for a popup's fields, ViewModel does the same for a list model, and
 * Handler links a method name to a call on the object a button targets. RegisterPopupBehaviours
 * applies these helpers to each popup and calls RegisterShopViewModels on the way, while
 * RegisterUISceneBehaviours runs it among the other registration functions. The names are plain
 * strings, so a renamed type or method must be renamed in the templates too.
 */
#include "screens/popups/PopupBehaviours.h"

#include <functional>
#include <string>
#include <utility>

#include "core/list/ListBehaviours.h"
#include "gameui/hud/GameStateTransitionUI.h"
#include "meta/dailyreward/DailyRewardBehaviours.h"
#include "meta/itemchest/ItemChestViewModel.h"
#include "meta/shop/DailyShop.h"
#include "meta/shop/ShopCategoryViewModel.h"
#include "meta/shop/ShopViewModels.h"
#include "platform/engine/Template.h"
#include "platform/engine/UiEvent.h"
#include "battle/contextui/ContextUIBehaviours.h"
#include "screens/flying/GameFlyingObjects.h"
#include "screens/hud/HudBehaviours.h"
#include "screens/widgets/WidgetBehaviours.h"
#include "screens/popups/DailyRewardPopup.h"
#include "screens/popups/GenericPopup.h"
#include "screens/popups/LevelUpPopup.h"
#include "screens/popups/OfflineEarningsPopup.h"
#include "screens/popups/RestartPopup.h"
#include "screens/popups/RevivePopup.h"
#include "screens/popups/RewardPopup.h"
#include "screens/popups/SettingsPopup.h"
#include "screens/popups/ShopConfirmationPopup.h"
#include "screens/popups/ShopPopup.h"
#include "screens/popups/SkillUnlockPopup.h"
#include "screens/popups/StartPopup.h"
#include "screens/viewmodels/ViewModelBehaviours.h"
#include "tutorial/TutorialUIBehaviours.h"
#include "ui/binding/BindingBehaviours.h"
#include "ui/flying/FlyingBehaviours.h"
#include "ui/framework/UIFrameworkBehaviours.h"
#include "ui/layers/UILayerBehaviours.h"
#include "ui/transitions/TransitionBehaviours.h"

namespace {

using engine::TemplateFields;

// A method without arguments of the popup type P that a button can name.
template <class P>
void Handler(const std::string& typeName, std::string methodName, void (*call)(P&)) {
    // The popup is looked up on the target when the call is made, so nothing here holds on to a
    // particular instance. `call` is a plain function pointer, which means the lambdas passed to
    // Handler can't capture anything.
    engine::PersistentCalls::Register(typeName, std::move(methodName),
                                      [call](engine::SceneObject& target, const void*) {
                                          // A target without a P behaviour is passed over, so a
                                          // call wired to the wrong object does nothing.
                                          if (P* popup = target.GetBehaviour<P>()) call(*popup);
                                      });
}

// The popup type P under `typeName`: its "id", the fields `read` takes, and its "Close".
template <class P>
void Popup(const std::string& typeName, std::function<void(P&, const TemplateFields&)> read = {}) {
    // `read` is moved into the stored lambda because it is used after this function has returned,
    // when a template's fields are applied to a popup.
    engine::BehaviourRegistry::Register<P>(typeName, [read = std::move(read)](P& popup, const TemplateFields& f) {
        // The id is set before the type's own reader runs, so that reader can rely on it.
        popup.id = f.String("id");
        // Popups without extra fields pass no reader, and calling an empty std::function would
        // throw.
        if (read) read(popup, f);
    });
    // This name runs Close alone. Popups with more to do on closing also register "ClosePopup",
    // and the two aren't interchangeable: on RevivePopup, "ClosePopup" leaves a declining request
    // first, while "Close" leaves none.
    Handler<P>(typeName, "Close", [](P& popup) { popup.Close(); });
}

// The view models of the shop popup's lists, each with its initialisation mode
// ({"type": "ShopCategoryViewModel", "initializationMode": 0} on a list row).
template <class V>
void ViewModel(const std::string& typeName, std::function<void(V&, const TemplateFields&)> read = {}) {
    engine::BehaviourRegistry::Register<V>(typeName, [read = std::move(read)](V& model, const TemplateFields& f) {
        // The model's present mode is the default, so a template without the field keeps the value
        // the class starts with. The integer is cast as it stands, so renumbering the enum would
        // change what existing templates mean.
        model.initializationMode = static_cast<ViewModelInitializationMode>(
            f.Int("initializationMode", static_cast<int>(model.initializationMode)));
        // Runs after the mode is set, with the same fields, for models that take more than the
        // mode.
        if (read) read(model, f);
    });
}

// ShopViewModel is the one type here that reads a field beyond its mode. The others pass no
// reader.
void RegisterShopViewModels() {
    ViewModel<ShopViewModel>("ShopViewModel", [](ShopViewModel& m, const TemplateFields& f) {
        m.populateElements = f.Bool("populateElements", m.populateElements);
    });
    ViewModel<ShopCategoryViewModel>("ShopCategoryViewModel");
    ViewModel<ShopProductViewModel>("ShopProductViewModel");
    ViewModel<CurrencyShopProductViewModel>("CurrencyShopProductViewModel");
    ViewModel<CurrencyShopProductElementViewModel>("CurrencyShopProductElementViewModel");
    // A price button buys its option, asking first when it costs diamonds.
    Handler<CurrencyShopProductElementViewModel>(
        "CurrencyShopProductElementViewModel", "Purchase",
        [](CurrencyShopProductElementViewModel& option) { option.Purchase(true); });
    ViewModel<TimedShopProductViewModel>("TimedShopProductViewModel");
    ViewModel<RefreshingShopProductViewModel>("RefreshingShopProductViewModel");
    ViewModel<ItemChestViewModel>("ItemChestViewModel");
    ViewModel<DailyShopViewModel>("DailyShopViewModel");
    ViewModel<DailyShopProductViewModel>("DailyShopProductViewModel");
}

}  // namespace

// Popup and Handler register separately, so the type name must be spelt the same in both calls for
// a popup's buttons to be found under its type.
void RegisterPopupBehaviours() {
    Popup<GenericPopup>("GenericPopup");
    Popup<LevelUpPopup>("LevelUpPopup",
                        [](LevelUpPopup& p, const TemplateFields& f) { p.rewardListPath = f.String("rewardList"); });
    Handler<LevelUpPopup>("LevelUpPopup", "ClosePopup", [](LevelUpPopup& p) { p.ClosePopup(); });
    // Only the path is stored while the fields are read; the popup finds the object itself later.
    Popup<OfflineEarningsPopup>("OfflineEarningsPopup", [](OfflineEarningsPopup& p, const TemplateFields& f) {
        p.goldTransformPath = f.String("goldTransform");
    });
    Handler<OfflineEarningsPopup>("OfflineEarningsPopup", "ClosePopup",
                                  [](OfflineEarningsPopup& p) { p.ClosePopup(); });
    Popup<RestartPopup>("RestartPopup");
    Handler<RestartPopup>("RestartPopup", "Restart", [](RestartPopup& p) { p.Restart(); });
    Popup<RevivePopup>("RevivePopup");
    Handler<RevivePopup>("RevivePopup", "Purchase", [](RevivePopup& p) { p.Purchase(); });
    Handler<RevivePopup>("RevivePopup", "ClosePopup", [](RevivePopup& p) { p.ClosePopup(); });
    Popup<SettingsPopup>("SettingsPopup", [](SettingsPopup& p, const TemplateFields& f) {
        p.paths.soundEffectsToggle = f.String("soundEffectsToggle");
        p.paths.musicToggle = f.String("musicToggle");
        p.paths.notificationToggle = f.String("notificationToggle");
        p.paths.hapticToggle = f.String("hapticToggle");
        p.paths.buildInfo = f.String("buildInfo");
        p.paths.hapticContainer = f.String("hapticContainer");
        // Both addresses fall back to the popup's own values, so a template needs to name them
        // only to replace them.
        p.supportUrl = f.String("supportUrl", p.supportUrl);
        p.chatInviteUrl = f.String("chatInviteUrl", p.chatInviteUrl);
    });
    Handler<SettingsPopup>("SettingsPopup", "OnPrivacy", [](SettingsPopup& p) { p.OnPrivacy(); });
    Handler<SettingsPopup>("SettingsPopup", "OnSupport", [](SettingsPopup& p) { p.OnSupport(); });
    Handler<SettingsPopup>("SettingsPopup", "OpenDiscord", [](SettingsPopup& p) { p.OpenDiscord(); });
    Popup<ShopConfirmationPopup>("ShopConfirmationPopup");
    Handler<ShopConfirmationPopup>("ShopConfirmationPopup", "Purchase", [](ShopConfirmationPopup& p) { p.Purchase(); });
    // These paths go into the popup's scroll view member, not into the popup itself.
    Popup<ShopPopup>("ShopPopup", [](ShopPopup& p, const TemplateFields& f) {
        p.scrollView.viewportPath = f.String("viewport");
        p.scrollView.contentPath = f.String("content");
    });
    RegisterShopViewModels();
    Popup<SkillUnlockPopup>("SkillUnlockPopup");
    Popup<StartPopup>("StartPopup");
    Popup<DailyRewardPopup>("DailyRewardPopup");
}

// RewardPopup gets its registration from its own function, not from the Popup helper. That
// function registers "ClosePopup" for it and no plain "Close", so its template should wire the
// former.
void RegisterUISceneBehaviours() {
    RegisterUIFrameworkBehaviours();
    RegisterUILayerBehaviours();
    RegisterTransitionBehaviours();
    RegisterFlyingBehaviours();
    RegisterGameFlyingBehaviours();
    RegisterListBehaviours();
    RegisterBindingBehaviours();
    RegisterViewModelBehaviours();
    RegisterDailyRewardBehaviours();
    RegisterRewardPopupBehaviours();
    RegisterPopupBehaviours();
    RegisterHudBehaviours();
    RegisterHudPanelBehaviours();
    RegisterTutorialUIBehaviours();
    RegisterContextUIBehaviours();
    RegisterWidgetBehaviours();
}
