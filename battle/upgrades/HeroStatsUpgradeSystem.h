#pragma once
// Buys the hero's stat upgrades that the upgrade panel asks for: checks the gold, pays, applies the
// change, announces it for a second and counts the purchase. Refusals show a message at the pointer
// and change nothing; every request is consumed, also when there is no hero to upgrade.
#include <string_view>
#include <vector>

#include "battle/enemies/ConfigGuard.h"
#include "battle/stats/types/StatType.h"
#include "ecs/events/Feature.h"
#include "ecs/gen/GameApi.gen.h"
#include "platform/ecs/Systems.h"

class Contexts;

class HeroStatsUpgradeSystem : public ecs::ReactiveSystem<GameEntity>, public NamedSystem<HeroStatsUpgradeSystem> {
public:
    using ecs::ReactiveSystem<GameEntity>::Execute;
    static constexpr const char* NOT_ENOUGH_GOLD_TEXT = "Not enough \ngold!";
    static constexpr const char* HEALTH_AT_MAX_TEXT = "Health at max!";
    static constexpr const char* HEALTH_UPGRADE_VFX = "Prefabs/VFX/HealthUpgrade";
    // Seconds the announcement entity of a purchase lives.
    static constexpr float ANNOUNCEMENT_LIFETIME = 1.0f;

    explicit HeroStatsUpgradeSystem(Contexts& contexts);

protected:
    bool Filter(GameEntity& entity) override { return entity.hasStatsUpgrade(); }
    void Execute(std::vector<GameEntity*>& entities) override;

private:
    void Upgrade(StatType type, GameEntity& hero);
    void UpgradeHit(double cost, double amount);
    void UpgradeHealth(double cost, double amount, GameEntity& hero);
    void UpgradeMaxHealth(double cost, double amount);
    // An entity with HeroStatUpdated `type` that the destroy timer removes a second later.
    void Announce(StatType type);

    Contexts& contexts_;
    ConfigGuard guard_;
};
