#pragma once
// The hero's and the minions' side of the battle, in their order in the main loop: the hero walks
// to the nearest enemy and draws pickups in, minions keep near the hero, both take an attack
// stance when enemies are in reach and strike all of them at HeroConfig.attackTime. The stance
// and minion-movement checks run every 0.1 s on timers kept for the systems' lifetime.
#include <string_view>
#include <vector>

#include "battle/enemies/ConfigGuard.h"
#include "ecs/events/Feature.h"
#include "ecs/gen/GameApi.gen.h"
#include "platform/ecs/Systems.h"

class Contexts;

// The enemy nearest to `from` (3D distance) among `enemies` in their order; the first of equals
// wins; null for none.
GameEntity* NearestEnemy(const std::vector<GameEntity*>& enemies, Vector3 from);

class HeroMovementSystem : public ecs::IInitializeSystem, public ecs::IExecuteSystem, public INamedSystem {
public:
    explicit HeroMovementSystem(Contexts& contexts);
    std::string_view systemName() const override { return "HeroMovementSystem"; }
    void Initialize() override {}
    void Execute() override;

private:
    Contexts& contexts_;
    ecs::Group<GameEntity>& enemies_;
    std::vector<GameEntity*> buffer_;
    ConfigGuard guard_;
};

class MinionMovementSystem : public ecs::IInitializeSystem, public ecs::IExecuteSystem, public INamedSystem {
public:
    explicit MinionMovementSystem(Contexts& contexts);
    std::string_view systemName() const override { return "MinionMovementSystem"; }
    void Initialize() override {}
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

class MinionAttackSystem : public ecs::IInitializeSystem, public ecs::IExecuteSystem, public INamedSystem {
public:
    explicit MinionAttackSystem(Contexts& contexts);
    std::string_view systemName() const override { return "MinionAttackSystem"; }
    void Initialize() override {}
    void Execute() override;

private:
    Contexts& contexts_;
    ecs::Group<GameEntity>& minions_;
    std::vector<GameEntity*> buffer_;
    std::vector<GameEntity*> targets_;
    ConfigGuard guard_;
};

class MinionCheckAttackSystem : public ecs::IInitializeSystem, public ecs::IExecuteSystem, public INamedSystem {
public:
    explicit MinionCheckAttackSystem(Contexts& contexts);
    std::string_view systemName() const override { return "MinionCheckAttackSystem"; }
    void Initialize() override {}
    void Execute() override;

private:
    Contexts& contexts_;
    ecs::Group<GameEntity>& minions_;
    std::vector<GameEntity*> buffer_;
    float timer_ = 0.0f;
    ConfigGuard guard_;
};

// Minions live SkillsConfig.minionLiveTime seconds of unpaused play, then vanish in a puff.
class MinionLiveSystem : public ecs::IInitializeSystem, public ecs::IExecuteSystem, public INamedSystem {
public:
    static constexpr const char* SMOKE = "Prefabs/VFX/SmokePuffBlue";

    explicit MinionLiveSystem(Contexts& contexts);
    std::string_view systemName() const override { return "MinionLiveSystem"; }
    void Initialize() override {}
    void Execute() override;

private:
    Contexts& contexts_;
    ecs::Group<GameEntity>& minions_;
    std::vector<GameEntity*> buffer_;
    ConfigGuard guard_;
};

class HeroCheckAttackSystem : public ecs::IInitializeSystem, public ecs::IExecuteSystem, public INamedSystem {
public:
    explicit HeroCheckAttackSystem(Contexts& contexts);
    std::string_view systemName() const override { return "HeroCheckAttackSystem"; }
    void Initialize() override {}
    void Execute() override;

private:
    Contexts& contexts_;
    float timer_ = 0.0f;
    ConfigGuard guard_;
};

// The hero's blows: every HeroConfig.attackTime seconds in attack stance, HeroStats.damage to each
// enemy in reach, with a whack of random pitch for each.
class HeroAttackSystem : public ecs::IInitializeSystem, public ecs::IExecuteSystem, public INamedSystem {
public:
    explicit HeroAttackSystem(Contexts& contexts);
    std::string_view systemName() const override { return "HeroAttackSystem"; }
    void Initialize() override {}
    void Execute() override;

private:
    Contexts& contexts_;
    std::vector<GameEntity*> targets_;
    ConfigGuard guard_;
};
