#pragma once
// Turns the blows gathered in Hit into lost health. An enemy's death drops gold pickups, pays
// experience, counts a stage kill and a combo; the hero's death sounds a swoosh, shakes the camera
// and, a second later on the default action queue, offers the restart popup. A
// leaping hero keeps its Hit until the leap is over.
#include <string_view>
#include <vector>

#include "battle/enemies/ConfigGuard.h"
#include "ecs/events/Feature.h"
#include "ecs/gen/GameApi.gen.h"
#include "platform/ecs/Systems.h"

class Contexts;

class HealthSystem : public ecs::ReactiveSystem<GameEntity>, public NamedSystem<HealthSystem> {
public:
    using ecs::ReactiveSystem<GameEntity>::Execute;
    static constexpr const char* COLLECTIBLE_PREFAB = "Prefabs/CollectibleProduct";
    static constexpr const char* SMOKE = "Prefabs/VFX/SmokePuff";
    static constexpr float PICKUP_DELAY = 0.5f;
    static constexpr float HERO_DEATH_SHAKE = 1.0f;
    static constexpr const char* HERO_DEAD_TEXT = "Hero is Dead!";
    // Seconds between the hero's death and the restart popup.
    static constexpr float RESTART_POPUP_DELAY = 1.0f;

    // Creates the unique Combo with deadCount 0.
    explicit HealthSystem(Contexts& contexts);

    // The gold pickups of one kill: ceil(collectableDrop of the current stage), spreading from
    // `position` to random points around it on the board; none without a stage or stage table.
    static void CreateCollectables(Vector3 position);
    // `amount` experience flyers to the top panel.
    static void CreateFlyingObjects(int amount);

protected:
    bool Filter(GameEntity& entity) override { return entity.hasHealth() && entity.hasHit(); }
    void Execute(std::vector<GameEntity*>& entities) override;

private:
    Contexts& contexts_;
    ConfigGuard guard_;
};
