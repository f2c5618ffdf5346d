#pragma once
// The factories of the battle's entities, on the shared contexts root.
#include <string>

#include "platform/engine/Math.h"

class GameEntity;

class LevelExtensions {
public:
    static constexpr const char* HERO_PREFAB = "Prefabs/Hero";
    // The widgets that follow the hero and the enemies (bosses: a type id ending with "Boss").
    static constexpr const char* HERO_CONTEXT_UI = "Prefabs/UI/ContextUI/HeroContextUI";
    static constexpr const char* ENEMY_CONTEXT_UI = "Prefabs/UI/ContextUI/EnemyContextUI";
    static constexpr const char* BOSS_ENEMY_CONTEXT_UI = "Prefabs/UI/ContextUI/BossEnemyContextUI";

    // The hero: Hero, Position, Prefab "Prefabs/Hero", a new GUID as UniqueId and Health. Its
    // health is HeroStats.maxHealth, or on the first start after launch the saved heroHealth when
    // the save holds a hero record whose health is positive and finite (a save made while no hero
    // existed holds 0, which would kill the hero at its first blow).
    static GameEntity* CreateHero(engine::Vector3 position, bool firstStart);

    static constexpr const char* MINION_PREFAB = "Prefabs/Minion";
    static constexpr const char* ENEMY_PREFAB = "Prefabs/Enemy";
    static constexpr const char* BOARD_PREFAB = "Prefabs/GridBoard_";

    // A minion: Minion, Position, Prefab "Prefabs/Minion", a new GUID and MinionLive of
    // SkillsConfig.minionLiveTime. Minions have no health and cannot be hit.
    static GameEntity* CreateMinion(engine::Vector3 position);
    // An enemy of type `enemyType` (its ConfigId) with Health, EnemyAttackPower, Enemy, Position,
    // Prefab "Prefabs/Enemy" and a new GUID.
    static GameEntity* GenerateEnemy(engine::Vector3 position, const std::string& enemyType, double health,
                                     double damage);
    // A board tile: the Board flag, Position, Prefab "Prefabs/GridBoard_<index>" and a new GUID.
    static GameEntity* CreateBoard(engine::Vector3 position, int index);
};
