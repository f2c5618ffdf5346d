#pragma once
// The factories of the battle's entities, on the shared contexts root.
#include "platform/engine/Math.h"

class GameEntity;

class LevelExtensions {
public:
    static constexpr const char* HERO_PREFAB = "Prefabs/Hero";

    // The hero: Hero, Position, Prefab "Prefabs/Hero", a new GUID as UniqueId and Health. Its
    // health is HeroStats.maxHealth, or on the first start after launch the saved heroHealth when
    // the save holds a hero record whose health is positive and finite (a save made while no hero
    // existed holds 0, which would kill the hero at its first blow).
    static GameEntity* CreateHero(engine::Vector3 position, bool firstStart);
};
