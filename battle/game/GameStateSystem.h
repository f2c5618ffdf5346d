#pragma once
// Stops the current moves when play is paused by adding or replacing GameState with isPause true:
// every enemy loses Move and OpponentDetected, the hero loses Move. Setting isPause in place
// raises no change and stops nothing.
#include <string_view>
#include <vector>

#include "ecs/events/Feature.h"
#include "ecs/gen/GameFwd.gen.h"
#include "platform/ecs/Systems.h"

class Contexts;

class GameStateSystem : public ecs::ReactiveSystem<GameEntity>, public NamedSystem<GameStateSystem> {
public:
    using ecs::ReactiveSystem<GameEntity>::Execute;

    explicit GameStateSystem(Contexts& contexts);

protected:
    bool Filter(GameEntity& entity) override;
    void Execute(std::vector<GameEntity*>& entities) override;

private:
    GameContext& game_;
    std::vector<GameEntity*> buffer_;
};
