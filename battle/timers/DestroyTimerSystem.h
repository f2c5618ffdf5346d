#pragma once
// Counts every DestroyTimer down by the engine's scaled frame time and marks its entity destroyed
// once nothing is left (the timer stays); the game cleanup list then destroys it that frame.
#include <string_view>
#include <vector>

#include "ecs/events/Feature.h"
#include "ecs/gen/GameFwd.gen.h"
#include "platform/ecs/Systems.h"

class Contexts;

class DestroyTimerSystem : public ecs::IExecuteSystem, public NamedSystem<DestroyTimerSystem> {
public:
    explicit DestroyTimerSystem(Contexts& contexts);

    void Execute() override;

private:
    ecs::Group<GameEntity>& group_;
    std::vector<GameEntity*> buffer_;
};
