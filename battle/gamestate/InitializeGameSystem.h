#pragma once
// The first start of the game, in the initialise pass: starts the engine's online services when
// they have not begun initialising and waits for their completion without blocking the frame, then
// installs the analytics payloads, logs the tutorial's status and requests the
// first game state with LevelGameState. Without a wait the request is made inside the pass. An
// exception on the way is logged and no state is requested; no request is made while another is
// pending.
#include <memory>
#include <string_view>

#include "ecs/events/Feature.h"
#include "platform/ecs/Systems.h"

class Contexts;
class GameContext;

class InitializeGameSystem : public ecs::IInitializeSystem, public NamedSystem<InitializeGameSystem> {
public:
    explicit InitializeGameSystem(Contexts& contexts);

    void Initialize() override;

private:
    // Steps 2 to 4 of the first start; an exception is logged and requests nothing.
    static void RequestFirstState(GameContext& game);

    GameContext& game_;
    // Dropped with the system, so a wait that ends after "_Game" is gone requests nothing.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
