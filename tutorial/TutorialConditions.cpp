/*
 * Answers three tutorial conditions from the shared game contexts: a currency amount, the price of
 * the next stat upgrade, and the hero's share of health. Values are read afresh on every call.
 */
#include <limits>

#include "core/constants/Constants.h"
#include "ecs/events/Contexts.h"
#include "ecs/gen/ConfigApi.gen.h"
#include "ecs/gen/GameApi.gen.h"
#include "ecs/gen/MetaApi.gen.h"
#include "meta/currency/CurrencyExtensions.h"
#include "tutorial/TutorialNodes.h"

bool CanAffordCurrencyTutorialConditionData::IsConditionMet() const {
    return CurrencyExtensions::CanAfford(Contexts::sharedInstance().meta(), currencyId, amount);
}

// The price grows linearly with the upgrades counted so far: base 10, multiplier 5 and counter 3
// give 10 + 5 * 3 = 25.
double CanAffordStatTutorialConditionData::NextUpgradeCost(StatType statType) {
    Contexts& contexts = Contexts::sharedInstance();
    const HeroConfigComponent& c = contexts.config().heroConfig();
    const StatsUpgradeCounterComponent& n = contexts.game().statsUpgradeCounter();
    switch (statType) {
        case StatType::Hit:
            return c.hitUpgradeCost + c.hitUpgradeCostMultiplier * static_cast<double>(n.damageCounter);
        case StatType::Health:
            return c.healthUpgradeCost + c.healthUpgradeCostMultiplier * static_cast<double>(n.healthCounter);
        case StatType::MaxHealth:
            return c.maxHealthUpgradeCost + c.maxHealthUpgradeCostMultiplier * static_cast<double>(n.maxHealthCounter);
    }
    // The flow reader casts an integer to StatType, so a value without a case can arrive; it gets
    // no finite price.
    return std::numeric_limits<double>::infinity();
}

bool CanAffordStatTutorialConditionData::IsConditionMet() const {
    return CurrencyExtensions::CanAfford(Contexts::sharedInstance().meta(), Constants::Currency::GOLD,
                                         NextUpgradeCost(statType));
}

bool HeroHealthPercentageTutorialConditionData::IsConditionMet() const {
    GameContext& game = Contexts::sharedInstance().game();
    for (GameEntity* hero : game.GetGroup(GameMatcher::Hero()).GetEntities()) {
        if (!hero->hasHealth()) continue;
        // The first hero with health decides, and the bound is inclusive: 50 of 200 meets a
        // lessThan of 0.25.
        return hero->health().health / game.heroStats().maxHealth <= static_cast<double>(lessThan);
    }
    return false;
}
