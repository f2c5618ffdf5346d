#pragma once
// The price and the size of the hero's stat upgrades: each grows by its configured step with every
// purchase of the same kind. The stat-upgrade system pays and applies them; the upgrade panel shows
// the same figures.
#include "battle/stats/types/StatType.h"

class HeroConfigComponent;
class StatsUpgradeCounterComponent;

class StatsUpgradeExtensions {
public:
    // The purchases made so far of that kind.
    static int GetUpgradeCount(const StatsUpgradeCounterComponent& counter, StatType type);
    // The gold that the purchase after `count` purchases of that kind costs.
    static double GetUpgradeCost(const HeroConfigComponent& config, StatType type, int count);
    // How much that purchase adds (damage, health or maximum health).
    static double GetUpgradeAmount(const HeroConfigComponent& config, StatType type, int count);

    // The next purchase of that kind, from the shared root's HeroConfig and StatsUpgradeCounter
    // (both must exist).
    static double GetUpgradeCost(StatType type);
    static double GetUpgradeAmount(StatType type);
};
