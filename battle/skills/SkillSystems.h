#pragma once
// The hero's skills and the dash. Each skill system consumes the use-skill flag of its skill's
// entity; a skill acts when it is unlocked, its cool-down has run out, a hero exists and play is not
// paused, and then starts its cool-down. Leap, Fireball and the dash push the enemies they reach
// back from their blast point; their blows are applied by the health rule in the next frame.
#include <memory>
#include <string_view>
#include <vector>

#include "ecs/events/Feature.h"
#include "ecs/gen/GameFwd.gen.h"
#include "platform/ecs/Systems.h"

class Contexts;
class ITimeService;

// The shared frame of the four skill systems: collects the skill's entities that gain UseSkill and
// hands on those that still hold the marker, UseSkill and SkillTimer, after clearing UseSkill.
class AbstractSkillSystem : public ecs::ReactiveSystem<GameEntity>, public INamedSystem {
public:
    using ecs::ReactiveSystem<GameEntity>::Execute;

protected:
    AbstractSkillSystem(Contexts& contexts, int markerIndex);
    bool Filter(GameEntity& entity) override;
    void Execute(std::vector<GameEntity*>& entities) override;
    // The skill's work on its entity, UseSkill already cleared.
    virtual void Use(GameEntity& skill) = 0;
    // Unlocked, ready, a hero exists and play goes on.
    bool CanAct(GameEntity& skill);

    GameContext& game_;
    std::vector<GameEntity*> targets_;

private:
    int marker_;
};

class SlamSkillSystem : public NamedSystem<SlamSkillSystem, AbstractSkillSystem> {
public:
    explicit SlamSkillSystem(Contexts& contexts);

protected:
    void Use(GameEntity& skill) override;
};

class LeapSkillSystem : public NamedSystem<LeapSkillSystem, AbstractSkillSystem> {
public:
    explicit LeapSkillSystem(Contexts& contexts);

protected:
    void Use(GameEntity& skill) override;
};

class CloneSkillSystem : public NamedSystem<CloneSkillSystem, AbstractSkillSystem> {
public:
    static constexpr float SPAWN_DISTANCE = 1.5f;
    static constexpr const char* LOCKED_TEXT = "Unlocks at \nplayer level {0}!";

    explicit CloneSkillSystem(Contexts& contexts);

protected:
    void Use(GameEntity& skill) override;
};

class FireballSkillSystem : public NamedSystem<FireballSkillSystem, AbstractSkillSystem> {
public:
    static constexpr const char* FIREBALL_PREFAB = "Prefabs/Projectiles/Fireball";

    explicit FireballSkillSystem(Contexts& contexts);

protected:
    void Use(GameEntity& skill) override;
};

// Lands the leap when its time is up: every enemy around the hero takes the blow and is pushed
// back from the landing spot. Runs whether or not play is paused.
class LeapJumpSystem : public ecs::IExecuteSystem, public NamedSystem<LeapJumpSystem> {
public:
    explicit LeapJumpSystem(Contexts& contexts);
    void Execute() override;

private:
    GameContext& game_;
    std::shared_ptr<ITimeService> time_;
    std::vector<GameEntity*> targets_;
};

// Runs the cool-downs down in unpaused play, replacing every timer each frame (also at 0).
class SkillTimerSystem : public EmptyInitializeSystem,
                         public ecs::IExecuteSystem,
                         public NamedSystem<SkillTimerSystem> {
public:
    explicit SkillTimerSystem(Contexts& contexts);
    void Execute() override;

private:
    GameContext& game_;
    std::shared_ptr<ITimeService> time_;
    ecs::Group<GameEntity>& timers_;
    std::vector<GameEntity*> buffer_;
};

// Explodes each fireball when its flight time is up, while a hero exists, paused or not.
class FireballAttackSystem : public ecs::IExecuteSystem, public NamedSystem<FireballAttackSystem> {
public:
    explicit FireballAttackSystem(Contexts& contexts);
    void Execute() override;

private:
    GameContext& game_;
    std::shared_ptr<ITimeService> time_;
    ecs::Group<GameEntity>& fireballs_;
    std::vector<GameEntity*> buffer_;
    std::vector<GameEntity*> targets_;
};

// Turns each dash request into the hero's brace toward the nearest enemy, then destroys the request.
class DashSystem : public ecs::ReactiveSystem<GameEntity>, public NamedSystem<DashSystem> {
public:
    using ecs::ReactiveSystem<GameEntity>::Execute;

    explicit DashSystem(Contexts& contexts);

protected:
    bool Filter(GameEntity& entity) override;
    void Execute(std::vector<GameEntity*>& entities) override;

private:
    GameContext& game_;
    std::vector<GameEntity*> buffer_;
};

// Ends the brace: every enemy right around the hero is shoved away from where the dash started.
// The dash deals no damage and does not move the hero.
class DashAttackSystem : public ecs::IExecuteSystem, public NamedSystem<DashAttackSystem> {
public:
    explicit DashAttackSystem(Contexts& contexts);
    void Execute() override;

private:
    GameContext& game_;
    std::shared_ptr<ITimeService> time_;
    std::vector<GameEntity*> targets_;
};
