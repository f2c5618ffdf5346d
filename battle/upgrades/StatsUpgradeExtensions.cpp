/*
 * Works out count, price and amount for each kind of stat upgrade. A kind selects a base and a
 * step from the config, and Apply combines them with the number of earlier purchases. The
 * overloads that take only a kind fetch config and counters from the shared contexts and call the
 * explicit ones, so a displayed figure and a charged one come from the same formula.
 */
#include "battle/upgrades/StatsUpgradeExtensions.h"

#include "ecs/events/Contexts.h"
#include "ecs/gen/ConfigApi.gen.h"
#include "ecs/gen/GameApi.gen.h"

namespace {

// The base and the per-purchase step of one figure.
struct Rule {
    double base;
    double step;
};

Rule CostRule(const HeroConfigComponent& c, StatType type) {
    switch (type) {
        case StatType::Hit:
            return {c.hitUpgradeCost, c.hitUpgradeCostMultiplier};
        case StatType::Health:
            return {c.healthUpgradeCost, c.healthUpgradeCostMultiplier};
        case StatType::MaxHealth:
            return {c.maxHealthUpgradeCost, c.maxHealthUpgradeCostMultiplier};
    }
    // Reached only by a value outside the three kinds; it gives a price or amount of zero.
    return {0.0, 0.0};
}

Rule AmountRule(const HeroConfigComponent& c, StatType type) {
    switch (type) {
        case StatType::Hit:
            return {c.hitUpgradeAmount, c.hitUpgradeAmountMultiplier};
        case StatType::Health:
            return {c.healthUpgradeAmount, c.healthUpgradeAmountMultiplier};
        case StatType::MaxHealth:
            return {c.maxHealthUpgradeAmount, c.maxHealthUpgradeAmountMultiplier};
    }
    return {0.0, 0.0};
}

// Growth is linear, although the config calls the step a multiplier: base 20 and step 15 give 20,
// 35, 50 for counts 0, 1, 2.
double Apply(Rule rule, int count) { return rule.base + rule.step * count; }

}  // namespace

// Hit purchases are counted in damageCounter; the other two kinds have counters of the same name.
int StatsUpgradeExtensions::GetUpgradeCount(const StatsUpgradeCounterComponent& counter, StatType type) {
    switch (type) {
        case StatType::Hit:
            return counter.damageCounter;
        case StatType::Health:
            return counter.healthCounter;
        case StatType::MaxHealth:
            return counter.maxHealthCounter;
    }
    return 0;
}

double StatsUpgradeExtensions::GetUpgradeCost(const HeroConfigComponent& config, StatType type, int count) {
    return Apply(CostRule(config, type), count);
}

double StatsUpgradeExtensions::GetUpgradeAmount(const HeroConfigComponent& config, StatType type, int count) {
    return Apply(AmountRule(config, type), count);
}

double StatsUpgradeExtensions::GetUpgradeCost(StatType type) {
    Contexts& contexts = Contexts::sharedInstance();
    return GetUpgradeCost(contexts.config().heroConfig(), type,
                          GetUpgradeCount(contexts.game().statsUpgradeCounter(), type));
}

double StatsUpgradeExtensions::GetUpgradeAmount(StatType type) {
    Contexts& contexts = Contexts::sharedInstance();
    return GetUpgradeAmount(contexts.config().heroConfig(), type,
                            GetUpgradeCount(contexts.game().statsUpgradeCounter(), type));
}
