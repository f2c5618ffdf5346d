/*
 * Prices the hero's three upgrades and turns them into the texts and button flags the UI binds to.
 * Appearing stores the contexts, registers the listeners and fills the fields once; from then on
 * stat, health and currency events lead to Refresh, which recomputes everything from the contexts.
 * The upgrade buttons create request entities and touch none of the shown values, so a purchase
 * becomes visible when the events it causes arrive. Disappearing undoes the registrations.
 */
#include "screens/hud/UpgradePanel.h"

#include "battle/upgrades/StatsUpgradeExtensions.h"
#include "core/constants/Constants.h"
#include "core/utils/NumberExtensions.h"
#include "ecs/events/Contexts.h"
#include "gameui/shortcuts/UIViews.h"
#include "meta/currency/CurrencyExtensions.h"
#include "platform/engine/Log.h"
#include "screens/hud/HudMath.h"

BindingSource UpgradePanel::GetBindingMembers() const {
    using P = UpgradePanel;
    // Built once and shared by every instance: it holds member pointers, and Of supplies the
    // object. The names must match those Refresh passes to OnPropertyChanged, or bound views would
    // miss the change.
    static const BindingTable<P> table = BindingTable<P>()
                                             .Property("HitChange", &P::HitChange)
                                             .Property("HitCost", &P::HitCost)
                                             .Property("CurrentHit", &P::CurrentHit)
                                             .Property("HealthChange", &P::HealthChange)
                                             .Property("HealthCost", &P::HealthCost)
                                             .Property("CurrentHealth", &P::CurrentHealth)
                                             .Property("MaxHealthChange", &P::MaxHealthChange)
                                             .Property("MaxHealthCost", &P::MaxHealthCost)
                                             .Property("CurrentMaxHealth", &P::CurrentMaxHealth)
                                             .Property("HealthButtonDisabled", &P::HealthButtonDisabled)
                                             .Property("MaxHealthButtonDisabled", &P::MaxHealthButtonDisabled)
                                             .Property("StrengthButtonDisabled", &P::StrengthButtonDisabled);
    return BindingSource::Of(this, table);
}

void UpgradePanel::OnBeforeAppear() {
    Contexts& contexts = Contexts::sharedInstance();
    gameContext = &contexts.game();
    configContext = &contexts.config();
    metaContext = &contexts.meta();
    // This entity exists to carry the two hero listeners, so destroying it on disappear drops
    // both.
    GameEntity* own = gameContext->CreateEntity();
    listener = own;
    own->AddAnyHeroStatsListener(static_cast<IAnyHeroStatsListener*>(this));
    own->AddAnyHealthListener(static_cast<IAnyHealthListener*>(this));
    MetaEntity* level = metaContext->playerLevelEntity();
    levelEntity_ = level;
    // The currency listener sits on the player level entity, which the panel does not own and must
    // not destroy, so it has to be removed by hand on disappear.
    if (level != nullptr)
        level->AddAnyCurrencyListener(static_cast<IAnyCurrencyListener*>(this));
    else
        engine::Log::Error("UpgradePanel: no player level to hear the wallet on");
    // Events report changes only, so the first values have to be read here.
    Refresh();
}

void UpgradePanel::OnAfterDisappear() {
    if (GameEntity* own = listener.get()) own->Destroy();
    listener.reset();
    // The entity may be gone or carry no such listener by now, so both are checked before removal.
    if (MetaEntity* level = levelEntity_.get(); level != nullptr && level->hasAnyCurrencyListener())
        level->RemoveAnyCurrencyListener(static_cast<IAnyCurrencyListener*>(this));
    levelEntity_.reset();
}

void UpgradePanel::Refresh() {
    // The contexts are null until the panel first appears; without a hero the last texts and flags
    // simply stay.
    if (gameContext == nullptr || !gameContext->hasHero()) return;
    if (!configContext->hasHeroConfig() || !gameContext->hasHeroStats()) {
        engine::Log::Error("UpgradePanel: no hero configuration or hero stats to price the upgrades");
        return;
    }
    const HeroConfigComponent& c = configContext->heroConfig();
    const StatsUpgradeCounterComponent counter =
        gameContext->hasStatsUpgradeCounter() ? gameContext->statsUpgradeCounter() : StatsUpgradeCounterComponent{};
    const auto amount = [&](StatType type) {
        return StatsUpgradeExtensions::GetUpgradeAmount(c, type,
                                                        StatsUpgradeExtensions::GetUpgradeCount(counter, type));
    };
    const auto cost = [&](StatType type) {
        return StatsUpgradeExtensions::GetUpgradeCost(c, type, StatsUpgradeExtensions::GetUpgradeCount(counter, type));
    };
    // The prices are kept as numbers because the button flags below need them too.
    const double hitCost = cost(StatType::Hit);
    const double healthCost = cost(StatType::Health);
    const double maxHealthCost = cost(StatType::MaxHealth);
    using N = NumberExtensions;
    HitChange_ = "+" + N::DefaultText(amount(StatType::Hit));
    HitCost_ = N::DefaultText(hitCost);
    HealthChange_ = "+" + N::DefaultText(amount(StatType::Health));
    HealthCost_ = N::DefaultText(healthCost);
    MaxHealthChange_ = "+" + N::DefaultText(amount(StatType::MaxHealth));
    MaxHealthCost_ = N::DefaultText(maxHealthCost);
    for (const char* name : {"HitChange", "HitCost", "HealthChange", "HealthCost", "MaxHealthChange", "MaxHealthCost"})
        OnPropertyChanged(name);

    const HeroStatsComponent& stats = gameContext->heroStats();
    GameEntity* hero = gameContext->heroEntity();
    // A hero without a health component is shown at zero.
    const double health = hero->hasHealth() ? hero->health().health : 0.0;
    CurrentHit_ = N::DefaultText(stats.damage);
    CurrentMaxHealth_ = N::DefaultText(stats.maxHealth);
    CurrentHealth_ = hud::HealthText(health);
    for (const char* name : {"CurrentHealth", "CurrentHit", "CurrentMaxHealth"}) OnPropertyChanged(name);

    const auto afford = [&](double price) {
        return CurrencyExtensions::CanAfford(*metaContext, Constants::Currency::GOLD, price);
    };
    // With prices of 10 for the refill, 25 for maximum health and 20 for strength, 15 gold leaves
    // just the refill open; at 100 of 100 health that closes as well, whatever the gold.
    HealthButtonDisabled_ = !afford(healthCost) || health == stats.maxHealth;
    MaxHealthButtonDisabled_ = !afford(maxHealthCost);
    StrengthButtonDisabled_ = !afford(hitCost);
    for (const char* name : {"HealthButtonDisabled", "MaxHealthButtonDisabled", "StrengthButtonDisabled"})
        OnPropertyChanged(name);
}

void UpgradePanel::OnAnyHeroStats(GameEntity*, double, double) { Refresh(); }

// Health events can come from other entities too, and only the hero's matters to this panel.
void UpgradePanel::OnAnyHealth(GameEntity* entity, double) {
    if (entity != nullptr && entity->hasHero()) Refresh();
}

void UpgradePanel::OnAnyCurrency(MetaEntity*, double) { Refresh(); }

// Each press makes a new entity holding the request, so presses do not overwrite one another.
void UpgradePanel::UpgradeHit() { Contexts::sharedInstance().game().CreateEntity()->AddStatsUpgrade(StatType::Hit); }

void UpgradePanel::UpgradeHealth() {
    Contexts::sharedInstance().game().CreateEntity()->AddStatsUpgrade(StatType::Health);
}

void UpgradePanel::UpgradeMaxHealth() {
    Contexts::sharedInstance().game().CreateEntity()->AddStatsUpgrade(StatType::MaxHealth);
}

void UpgradePanel::Close() { UIViews::Panel::Upgrade().Hide(); }
