#pragma once
// Turns the Restart flag into a request of a new game state (without LevelGameState), then clears
// the flag, which destroys its entity. While a request is pending it makes none, warns and only
// clears the flag, so that two requests never hold the unique ChangeGameState at once. While a
// special war is under way the flag is only cleared: a new run would bring a second hero.
#include <string_view>
#include <vector>

#include "ecs/events/Feature.h"
#include "ecs/gen/GameFwd.gen.h"
#include "platform/ecs/Systems.h"

class Contexts;

class RestartSystem : public ecs::ReactiveSystem<GameEntity>, public NamedSystem<RestartSystem> {
public:
    using ecs::ReactiveSystem<GameEntity>::Execute;

    explicit RestartSystem(Contexts& contexts);

protected:
    bool Filter(GameEntity& entity) override;
    void Execute(std::vector<GameEntity*>& entities) override;

private:
    GameContext& game_;
};
