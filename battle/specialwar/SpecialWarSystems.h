#pragma once
// The special war: a timed raid behind the transition curtain. Its start clears the field and the
// hero and rains gold coins into the raid area; the player swipes them up; when the stage's raid
// time runs out the war is won after a 2 s pause, the stage advances, the hero comes back and the
// stage's chest is opened. One war runs at a time: a start while one is under way (or while a
// curtain of one is pending) and a second end of the same war are dropped.
#include <string>
#include <string_view>
#include <vector>

#include "battle/input/AbstractInputSystem.h"
#include "ecs/events/Feature.h"
#include "ecs/gen/GameApi.gen.h"
#include "ecs/gen/InputApi.gen.h"
#include "platform/ecs/Systems.h"

class Contexts;

class EnterSpecialWarSystem : public ecs::ReactiveSystem<GameEntity>, public NamedSystem<EnterSpecialWarSystem> {
public:
    using ecs::ReactiveSystem<GameEntity>::Execute;
    static constexpr const char* FINGER_PREFAB = "Prefabs/FingerTrail";
    static constexpr Vector3 CAMERA_POSITION{0.0f, 0.0f, -10.0f};

    explicit EnterSpecialWarSystem(Contexts& contexts);

protected:
    bool Filter(GameEntity& entity) override { return entity.isEnterSpecialWar(); }
    // Consumes each request; an accepted one closes the curtain, then sets the raid up paused and
    // opens the curtain again, after which play resumes with the hero skills' cool-downs cleared.
    void Execute(std::vector<GameEntity*>& entities) override;

private:
    Contexts& contexts_;
};

class ExitSpecialWarSystem : public ecs::ReactiveSystem<GameEntity>, public NamedSystem<ExitSpecialWarSystem> {
public:
    using ecs::ReactiveSystem<GameEntity>::Execute;
    static constexpr Vector3 HERO_POSITION{0.0f, 4.0f, 0.0f};
    static constexpr const char* CHEST_SOURCE = "chest";

    explicit ExitSpecialWarSystem(Contexts& contexts);

protected:
    bool Filter(GameEntity& entity) override { return entity.hasExitSpecialWar(); }
    // Consumes each request; one for a running war that is not ending yet pauses play, closes the
    // curtain, ends the war (a win advances the stage), brings the hero back, clears the raid and
    // opens the curtain; then play resumes and a win's chest is granted and shown.
    void Execute(std::vector<GameEntity*>& entities) override;

private:
    Contexts& contexts_;
};

class CheckSpecialWarSystem : public ecs::IExecuteSystem, public NamedSystem<CheckSpecialWarSystem> {
public:
    // Seconds between the raid clock running out and the end of the war.
    static constexpr float END_DELAY = 2.0f;

    explicit CheckSpecialWarSystem(Contexts& contexts);
    // While a war runs and play goes on, counts its raid time down; when it runs out, pauses play
    // and queues the won end on the default action queue, once per war.
    void Execute() override;

private:
    Contexts& contexts_;
};

class CollectGoldSystem : public AbstractInputSystem, public NamedSystem<CollectGoldSystem> {
public:
    static constexpr float COLLECT_RADIUS = 1.0f;
    static constexpr const char* FLYER_LAYER = "UnderPopups";
    static constexpr float FLYER_SCALE = 0.5f;

    explicit CollectGoldSystem(Contexts& contexts);

protected:
    // While the finger marker exists: a touch going down drags it and collects, each move
    // collects, a touch going up ends the drag.
    void OnDown(InputEntity& inputEntity) override;
    void OnUpdate(InputEntity& inputEntity) override;
    void OnUp(InputEntity& inputEntity) override;

private:
    // While a war runs: moves the finger marker to the touch's world point and, unless the touch
    // is over the user interface, pays 1 gold (with a flyer) for every coin within reach of it.
    void Collect(InputEntity& inputEntity);

    GameContext& game_;
    std::vector<GameEntity*> coins_;
};

class GenerateGoldSystem : public ecs::IExecuteSystem, public NamedSystem<GenerateGoldSystem> {
public:
    static constexpr float GENERATE_INTERVAL = 0.3f;
    static constexpr const char* COIN_PREFAB = "Prefabs/CollectibleGold";

    explicit GenerateGoldSystem(Contexts& contexts);
    // While a war runs and play goes on, drops a coin somewhere in the raid area at once and then
    // each time GENERATE_INTERVAL has passed. The timer is kept from one war to the next.
    void Execute() override;

private:
    Contexts& contexts_;
    float timer_ = 0.0f;
};
