#pragma once
// The enemies' side of the battle, in their order in the main loop: the board tiles, the wave
// advance and spawn, the enemies' movement, attack stance, push-back and blows. The periodic
// systems keep a check timer that falls by the frame time and, once its test passes, starts again
// at the period; the timers live as long as their systems.
#include <string_view>
#include <vector>

#include "battle/enemies/ConfigGuard.h"
#include "ecs/events/Feature.h"
#include "ecs/gen/GameApi.gen.h"
#include "ecs/gen/MetaApi.gen.h"
#include "platform/ecs/Systems.h"

class Contexts;

// A live hero: the Hero that is not flagged Destroyed (the one of the restart frame is) and stands
// somewhere (has Position), or null.
GameEntity* LiveHero(GameContext& game);

// Lays board tiles ahead of the hero every 0.3 s, paused or not: two at the start (one during a
// special war), one more 20 up whenever the hero comes within 10 of the last, and drops the
// tiles more than 25 behind it.
class BoardGenerationSystem : public EmptyInitializeSystem,
                              public ecs::IExecuteSystem,
                              public NamedSystem<BoardGenerationSystem> {
public:
    static constexpr Vector3 FIRST_BOARD_POSITION{0.0f, 4.0f, 0.0f};

    explicit BoardGenerationSystem(Contexts& contexts);
    void Execute() override;

private:
    GameContext& game_;
    MetaContext& meta_;
    ecs::Group<GameEntity>& boards_;
    std::vector<GameEntity*> buffer_;
    float timer_ = 0.0f;
    ConfigGuard guard_;
    Vector3 lastBoardPosition_{};
};

// Spawns the enemies of the current wave for each GenerateWave request, on one row ahead of the
// hero, and records the highest wave spawned.
class GenerateWaveSystem : public ecs::ReactiveSystem<GameEntity>, public NamedSystem<GenerateWaveSystem> {
public:
    using ecs::ReactiveSystem<GameEntity>::Execute;
    explicit GenerateWaveSystem(Contexts& contexts);

    // The spawn of the current wave.
    static void GenerateWave(Contexts& contexts);

protected:
    bool Filter(GameEntity& entity) override { return entity.isGenerateWave(); }
    void Execute(std::vector<GameEntity*>& entities) override;

private:
    Contexts& contexts_;
    ConfigGuard guard_;
};

// Every 0.2 s with a live hero and no special war (paused or not): once no enemy is left, pays the
// cleared wave's experience, marks a cleared boss wave, and requests the next wave.
class GenerateEnemySystem : public EmptyInitializeSystem,
                            public ecs::IExecuteSystem,
                            public NamedSystem<GenerateEnemySystem> {
public:
    explicit GenerateEnemySystem(Contexts& contexts);
    void Execute() override;

private:
    Contexts& contexts_;
    ecs::Group<GameEntity>& enemies_;
    float timer_ = 0.0f;
    ConfigGuard guard_;
};

// Every 0.1 s while playing: enemies that have seen the hero chase it (re-aiming once it has moved
// more than 0.3), others notice it within their detection radius or wander slowly.
class EnemyMovementSystem : public EmptyInitializeSystem,
                            public ecs::IExecuteSystem,
                            public NamedSystem<EnemyMovementSystem> {
public:
    explicit EnemyMovementSystem(Contexts& contexts);
    void Execute() override;

private:
    Contexts& contexts_;
    ecs::Group<GameEntity>& enemies_;
    std::vector<GameEntity*> buffer_;
    float timer_ = 0.0f;
    ConfigGuard guard_;
};

// Every 0.1 s while playing: an enemy with the hero in reach stops and takes its attack stance
// facing the hero; one without loses it.
class EnemyCheckAttackSystem : public EmptyInitializeSystem,
                               public ecs::IExecuteSystem,
                               public NamedSystem<EnemyCheckAttackSystem> {
public:
    explicit EnemyCheckAttackSystem(Contexts& contexts);
    void Execute() override;

private:
    Contexts& contexts_;
    ecs::Group<GameEntity>& enemies_;
    std::vector<GameEntity*> buffer_;
    std::vector<GameEntity*> heroes_;
    float timer_ = 0.0f;
    ConfigGuard guard_;
};

// Every second while playing: hints for the tutorial about the enemies within the hero's reach, a
// group of more than two ("FiveEnemyGroup", until the step "skills" is completed) and the bosses
// whose strength and health it explains (until both steps "strength" and "max_health" are).
class EnemyCheckSystem : public EmptyInitializeSystem,
                         public ecs::IExecuteSystem,
                         public NamedSystem<EnemyCheckSystem> {
public:
    static constexpr float PERIOD = 1.0f;
    static constexpr const char* STRENGTH_BOSS = "OrangeBlobBoss";
    static constexpr const char* HEALTH_BOSS = "OctopusBoss";

    explicit EnemyCheckSystem(Contexts& contexts);
    void Execute() override;

private:
    Contexts& contexts_;
    std::vector<GameEntity*> enemies_;
    float timer_ = 0.0f;
    ConfigGuard guard_;
};

// Counts the push-backs down every frame, paused or not.
class EnemyForceSystem : public EmptyInitializeSystem,
                         public ecs::IExecuteSystem,
                         public NamedSystem<EnemyForceSystem> {
public:
    explicit EnemyForceSystem(Contexts& contexts);
    void Execute() override;

private:
    ecs::Group<GameEntity>& group_;
    std::vector<GameEntity*> buffer_;
};

// Every frame while playing: each enemy in attack stance strikes the heroes in reach every
// EnemyConfig.attackTime seconds, adding its attack power to their Hit.
class EnemyAttackSystem : public EmptyInitializeSystem,
                          public ecs::IExecuteSystem,
                          public NamedSystem<EnemyAttackSystem> {
public:
    explicit EnemyAttackSystem(Contexts& contexts);
    void Execute() override;

private:
    Contexts& contexts_;
    ecs::Group<GameEntity>& enemies_;
    std::vector<GameEntity*> buffer_;
    std::vector<GameEntity*> heroes_;
    ConfigGuard guard_;
};

// Adds `damage` to the entity's Hit, adding the component when it has none.
void AddHit(GameEntity& entity, float damage);
