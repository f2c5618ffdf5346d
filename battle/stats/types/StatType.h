#pragma once
// The hero's upgradable stats.

enum class StatType : int {
    Hit = 0,
    Health = 1,
    MaxHealth = 2
};
