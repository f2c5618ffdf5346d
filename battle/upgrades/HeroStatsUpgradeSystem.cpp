/*
 * Turns each StatsUpgrade request into at most one purchase. Execute makes sure there is a hero
 * and a HeroConfig, Upgrade works out price and amount and checks the gold, and one method per
 * stat pays and applies the change. After paying, all three keep the same order: change the value,
 * announce it, raise the counter, send the tutorial event. The counters feed the next price and
 * amount, so they are what links one purchase to the next.
 */
#include "battle/upgrades/HeroStatsUpgradeSystem.h"

#include <algorithm>
#include <cmath>

#include "battle/upgrades/StatsUpgradeExtensions.h"
#include "core/constants/Constants.h"
#include "core/gameservices/VFXService.h"
#include "core/services/AppServices.h"
#include "ecs/events/Contexts.h"
#include "ecs/gen/ConfigApi.gen.h"
#include "ecs/gen/MetaApi.gen.h"
#include "gameui/flying/FlyingObjectHelper.h"
#include "meta/currency/CurrencyExtensions.h"
#include "tutorial/events/TutorialEvents.h"

namespace {

constexpr engine::Vector3 TEXT_OFFSET{0.0f, 1.0f, 0.0f};
constexpr engine::Vector3 VFX_OFFSET{0.0f, 1.0f, 0.0f};

void ShowText(const char* text) { FlyingObjectHelper::ShowFlyingTextOnClick(text, TEXT_OFFSET); }

}  // namespace

HeroStatsUpgradeSystem::HeroStatsUpgradeSystem(Contexts& contexts)
    : ecs::ReactiveSystem<GameEntity>(contexts.game(), ecs::Added(GameMatcher::StatsUpgrade())), contexts_(contexts) {}

void HeroStatsUpgradeSystem::Execute(std::vector<GameEntity*>& entities) {
    GameContext& game = contexts_.game();
    for (GameEntity* request : entities) {
        // Looked up again for each request, so a hero that goes away between two requests of one
        // batch is noticed.
        GameEntity* hero = game.heroEntity();
        // A hero already marked as destroyed can still be found here, so the mark is tested as
        // well as the pointer.
        if (hero != nullptr && !hero->isDestroyed() &&
            guard_.Check(contexts_.config().hasHeroConfig(), "HeroStatsUpgradeSystem", "HeroConfig"))
            Upgrade(request->statsUpgrade().statType, *hero);
        request->isDestroyed(true);
    }
}

void HeroStatsUpgradeSystem::Upgrade(StatType type, GameEntity& hero) {
    const HeroConfigComponent& config = contexts_.config().heroConfig();
    // The purchases made before this one: the first has count 0 and so gets the plain base price
    // and amount.
    const int count = StatsUpgradeExtensions::GetUpgradeCount(contexts_.game().statsUpgradeCounter(), type);
    const double cost = StatsUpgradeExtensions::GetUpgradeCost(config, type, count);
    const double amount = StatsUpgradeExtensions::GetUpgradeAmount(config, type, count);
    // Gold is checked before the health limit, so a player with full health and too little gold
    // sees the gold message.
    if (!CurrencyExtensions::CanAfford(contexts_.meta(), Constants::Currency::GOLD, cost)) {
        ShowText(NOT_ENOUGH_GOLD_TEXT);
        return;
    }
    switch (type) {
        case StatType::Hit:
            UpgradeHit(cost, amount);
            break;
        case StatType::Health:
            UpgradeHealth(cost, amount, hero);
            break;
        case StatType::MaxHealth:
            UpgradeMaxHealth(cost, amount);
            break;
    }
}

void HeroStatsUpgradeSystem::UpgradeHit(double cost, double amount) {
    GameContext& game = contexts_.game();
    CurrencyExtensions::SpendCurrency(contexts_.meta(), Constants::Currency::GOLD, cost);
    const HeroStatsComponent& stats = game.heroStats();
    // ReplaceHeroStats takes both figures, so the maximum health is passed on unchanged.
    game.ReplaceHeroStats(stats.maxHealth, stats.damage + amount);
    Announce(StatType::Hit);
    const StatsUpgradeCounterComponent& counter = game.statsUpgradeCounter();
    // Raised only after payment; `cost` and `amount` were worked out from the old count and are
    // not affected.
    game.ReplaceStatsUpgradeCounter(counter.healthCounter, counter.maxHealthCounter, counter.damageCounter + 1);
    TutorialEvents::StrengthUpgradeUsed.SendEvent(EmptyTutorialEventData{});
}

void HeroStatsUpgradeSystem::UpgradeHealth(double cost, double amount, GameEntity& hero) {
    GameContext& game = contexts_.game();
    const double h = hero.health().health;
    // The limit for refills is the whole part of the maximum: 100.9 counts as 100, so health of
    // 100 is already full.
    const double m = std::trunc(game.heroStats().maxHealth);
    // Tested before SpendCurrency, so a refused refill costs nothing and is not counted.
    if (!(h < m)) {
        ShowText(HEALTH_AT_MAX_TEXT);
        return;
    }
    CurrencyExtensions::SpendCurrency(contexts_.meta(), Constants::Currency::GOLD, cost);
    // A refill never lowers health, also when the amount is below one.
    hero.ReplaceHealth(std::max(h, std::min(m, std::trunc(h + amount))));
    if (auto vfx = GameServices::VFX()) {
        // A hero without a position gets the effect at the origin plus the offset.
        const engine::Vector3 at = hero.hasPosition() ? hero.position().value : engine::Vector3{};
        vfx->Play(HEALTH_UPGRADE_VFX, at + VFX_OFFSET);
    }
    Announce(StatType::Health);
    const StatsUpgradeCounterComponent& counter = game.statsUpgradeCounter();
    game.ReplaceStatsUpgradeCounter(counter.healthCounter + 1, counter.maxHealthCounter, counter.damageCounter);
    TutorialEvents::HealthUpgradeUsed.SendEvent(EmptyTutorialEventData{});
}

void HeroStatsUpgradeSystem::UpgradeMaxHealth(double cost, double amount) {
    GameContext& game = contexts_.game();
    CurrencyExtensions::SpendCurrency(contexts_.meta(), Constants::Currency::GOLD, cost);
    const HeroStatsComponent& stats = game.heroStats();
    // Only the maximum rises; the hero's current health stays as it is until a refill.
    game.ReplaceHeroStats(stats.maxHealth + amount, stats.damage);
    Announce(StatType::MaxHealth);
    const StatsUpgradeCounterComponent& counter = game.statsUpgradeCounter();
    game.ReplaceStatsUpgradeCounter(counter.healthCounter, counter.maxHealthCounter + 1, counter.damageCounter);
    TutorialEvents::MaxHealthUpgradeUsed.SendEvent(EmptyTutorialEventData{});
}

void HeroStatsUpgradeSystem::Announce(StatType type) {
    GameEntity* announcement = contexts_.game().CreateEntity();
    announcement->AddHeroStatUpdated(type);
    announcement->AddDestroyTimer(ANNOUNCEMENT_LIFETIME);
}
