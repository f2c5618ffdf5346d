/*
 * Shows the player's level and experience while the panel is on screen. OnBeforeAppear subscribes
 * to the level entity and fills in the first values; from then on level and currency events both
 * lead to RefreshLevel, which reads everything again from the meta context. OnAfterDisappear takes
 * the subscriptions back, so a hidden panel is not refreshed.
 */
#include "screens/hud/CurrencyPanel.h"

#include <fmt/format.h>

#include "core/constants/Constants.h"
#include "ecs/events/Contexts.h"
#include "meta/currency/CurrencyExtensions.h"
#include "meta/player/PlayerLevelExtensions.h"
#include "platform/engine/Log.h"
#include "screens/hud/HudMath.h"

BindingSource CurrencyPanel::GetBindingMembers() const {
    static const BindingTable<CurrencyPanel> table =
        BindingTable<CurrencyPanel>()
            .Property("PlayerLevelProgression", &CurrencyPanel::PlayerLevelProgression)
            .Property("PlayerLevelText", &CurrencyPanel::PlayerLevelText);
    return BindingSource::Of(this, table);
}

// An empty path means the template has no such counter and is skipped quietly; a path that finds
// no object is logged as an error.
void CurrencyPanel::SetCounterActive(const std::string& path, bool active) {
    if (path.empty()) return;
    if (engine::SceneObject* counter = sceneObject().Find(path))
        counter->SetActive(active);
    else
        engine::Log::Error(fmt::format("CurrencyPanel: no counter at \"{}\"", path));
}

void CurrencyPanel::OnPropertiesSet() {
    // Whatever the properties ask, a run shows gold and experience.
    SetCounterActive(livesPath, false);
    SetCounterActive(goldPath, true);
    SetCounterActive(xpPath, true);
}

void CurrencyPanel::OnBeforeAppear() {
    // Set before RefreshLevel, which does nothing without it.
    metaContext = &Contexts::sharedInstance().meta();
    MetaEntity* entity = metaContext->playerLevelEntity();
    levelEntity_ = entity;
    if (entity == nullptr) {
        engine::Log::Error("CurrencyPanel: no player level to show");
        return;
    }
    entity->AddPlayerLevelListener(static_cast<IPlayerLevelListener*>(this));
    // The level entity merely hosts this listener; the currencies it reports on may belong to
    // other entities.
    entity->AddAnyCurrencyListener(static_cast<IAnyCurrencyListener*>(this));
    // The listeners report later changes, so the present values are pulled once here.
    RefreshLevel();
}

void CurrencyPanel::OnAfterDisappear() {
    MetaEntity* entity = levelEntity_.get();
    // Cleared first, so that a repeated call, or one after an appearance without a level entity,
    // returns at the check below.
    levelEntity_.reset();
    if (entity == nullptr) return;
    if (entity->hasPlayerLevelListener()) entity->RemovePlayerLevelListener(static_cast<IPlayerLevelListener*>(this));
    if (entity->hasAnyCurrencyListener()) entity->RemoveAnyCurrencyListener(static_cast<IAnyCurrencyListener*>(this));
}

void CurrencyPanel::RefreshLevel() {
    if (metaContext == nullptr || !metaContext->hasPlayerLevel()) return;
    const int level = metaContext->playerLevel().currentLevel;
    PlayerLevelText_ = fmt::format("Level {}", level);
    OnPropertyChanged("PlayerLevelText");
    // The experience is a currency like gold, which is why currency changes lead here as well.
    const double xp = CurrencyExtensions::GetCurrency(*metaContext, Constants::Currency::XP);
    PlayerLevelProgression_ =
        hud::Fill(static_cast<float>(xp), static_cast<float>(PlayerLevelExtensions::GetRequiredXpToLevelUp(level)));
    OnPropertyChanged("PlayerLevelProgression");
}

void CurrencyPanel::OnPlayerLevel(MetaEntity*, int) { RefreshLevel(); }

// Called for other currencies too; the arguments are ignored because RefreshLevel fetches the
// experience itself.
void CurrencyPanel::OnAnyCurrency(MetaEntity*, double) { RefreshLevel(); }

void CurrencyPanel::OpenShop() {
    UIViews::Popup::Shop().Show([](std::shared_ptr<ShopPopupProperties> p) {
        p->source = SHOP_SOURCE;
        return p;
    });
}
