#pragma once
// The hero's and the minions' side of the battle, in their order in the main loop: the hero walks
// to the nearest enemy and draws pickups in, minions keep near the hero, both take an attack
// stance when enemies are in reach and strike all of them at HeroConfig.attackTime. The stance
// and minion-movement checks run every 0.1 s on timers kept for the systems' lifetime.
#include <string_view>
#include <vector>

#include "battle/enemies/ConfigGuard.h"
#include "ecs/ValueTypes.h"
#include "ecs/events/Feature.h"
#include "ecs/gen/GameFwd.gen.h"
#include "platform/ecs/Systems.h"

class Contexts;

// The enemy nearest to `from` (3D distance) among `enemies` in their order; the first of equals
// wins; null for none.
GameEntity* NearestEnemy(const std::vector<GameEntity*>& enemies, Vector3 from);

class HeroMovementSystem : public EmptyInitializeSystem,
                           public ecs::IExecuteSystem,
                           public NamedSystem<HeroMovementSystem> {
public:
    explicit HeroMovementSystem(Contexts& contexts);
    void Execute() override;

private:
    Contexts& contexts_;
    ecs::Group<GameEntity>& enemies_;
    std::vector<GameEntity*> buffer_;
    ConfigGuard guard_;
};

class MinionMovementSystem : public EmptyInitializeSystem,
                             public ecs::IExecuteSystem,
                             public NamedSystem<MinionMovementSystem> {
public:
    explicit MinionMovementSystem(Contexts& contexts);
    void Execute() override;

private:
    Contexts& contexts_;
    ecs::Group<GameEntity>& minions_;
    ecs::Group<GameEntity>& enemies_;
    std::vector<GameEntity*> buffer_;
    std::vector<GameEntity*> enemyBuffer_;
    float timer_ = 0.0f;
    ConfigGuard guard_;
};

class MinionAttackSystem : public EmptyInitializeSystem,
                           public ecs::IExecuteSystem,
                           public NamedSystem<MinionAttackSystem> {
public:
    explicit MinionAttackSystem(Contexts& contexts);
    void Execute() override;

private:
    Contexts& contexts_;
    ecs::Group<GameEntity>& minions_;
    std::vector<GameEntity*> buffer_;
    std::vector<GameEntity*> targets_;
    ConfigGuard guard_;
};

class MinionCheckAttackSystem : public EmptyInitializeSystem,
                                public ecs::IExecuteSystem,
                                public NamedSystem<MinionCheckAttackSystem> {
public:
    explicit MinionCheckAttackSystem(Contexts& contexts);
    void Execute() override;

private:
    Contexts& contexts_;
    ecs::Group<GameEntity>& minions_;
    std::vector<GameEntity*> buffer_;
    float timer_ = 0.0f;
    ConfigGuard guard_;
};

// Minions live SkillsConfig.minionLiveTime seconds of unpaused play, then vanish in a puff.
class MinionLiveSystem : public EmptyInitializeSystem,
                         public ecs::IExecuteSystem,
                         public NamedSystem<MinionLiveSystem> {
public:
    static constexpr const char* SMOKE = "Prefabs/VFX/SmokePuffBlue";

    explicit MinionLiveSystem(Contexts& contexts);
    void Execute() override;

private:
    Contexts& contexts_;
    ecs::Group<GameEntity>& minions_;
    std::vector<GameEntity*> buffer_;
    ConfigGuard guard_;
};

class HeroCheckAttackSystem : public EmptyInitializeSystem,
                              public ecs::IExecuteSystem,
                              public NamedSystem<HeroCheckAttackSystem> {
public:
    explicit HeroCheckAttackSystem(Contexts& contexts);
    void Execute() override;

private:
    Contexts& contexts_;
    float timer_ = 0.0f;
    ConfigGuard guard_;
};

// The hero's blows: every HeroConfig.attackTime seconds in attack stance, HeroStats.damage to each
// enemy in reach, with a whack of random pitch for each.
class HeroAttackSystem : public EmptyInitializeSystem,
                         public ecs::IExecuteSystem,
                         public NamedSystem<HeroAttackSystem> {
public:
    explicit HeroAttackSystem(Contexts& contexts);
    void Execute() override;

private:
    Contexts& contexts_;
    std::vector<GameEntity*> targets_;
    ConfigGuard guard_;
};
