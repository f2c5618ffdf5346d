#pragma once
// The answer to the revive offer after the hero fell in a special war: a paid revive brings the
// hero back where it fell and lets play go on two seconds later; a refusal ends the war as lost
// two seconds later. Both waits run on the default action queue; every request is consumed.
#include <string_view>
#include <vector>

#include "battle/enemies/ConfigGuard.h"
#include "ecs/events/Feature.h"
#include "ecs/gen/GameApi.gen.h"
#include "platform/ecs/Systems.h"
#include "platform/engine/Math.h"

class Contexts;

class HeroReviveSystem : public ecs::ReactiveSystem<GameEntity>, public NamedSystem<HeroReviveSystem> {
public:
    using ecs::ReactiveSystem<GameEntity>::Execute;
    static constexpr const char* NOT_ENOUGH_DIAMONDS_TEXT = "Not enough \ndiamonds!";
    // Where the hero comes back when its death position was not recorded.
    static constexpr engine::Vector3 DEFAULT_POSITION{0.0f, 4.0f, 0.0f};
    // Seconds between the answer and what follows it.
    static constexpr float DELAY = 2.0f;

    explicit HeroReviveSystem(Contexts& contexts);

protected:
    bool Filter(GameEntity& entity) override { return entity.hasReviveHero(); }
    void Execute(std::vector<GameEntity*>& entities) override;

private:
    void Revive();
    void Decline();

    Contexts& contexts_;
    ConfigGuard guard_;
};
