#pragma once
// Finishes a named timer at once when its entity asks to skip it (SkipTimer) and the player can
// pay the timer's skip price: the price is spent and the timer's elapsed time set to its duration,
// so it expires in the next timer pass that adds time. A timer without a skip price is left
// running, with a warning; an unaffordable skip does nothing.
#include <string_view>
#include <vector>

#include "ecs/events/Feature.h"
#include "ecs/gen/GameFwd.gen.h"
#include "ecs/gen/MetaFwd.gen.h"
#include "platform/ecs/Systems.h"

class Contexts;

class SkipTimerSystem : public ecs::ReactiveSystem<GameEntity>, public NamedSystem<SkipTimerSystem> {
public:
    using ecs::ReactiveSystem<GameEntity>::Execute;

    explicit SkipTimerSystem(Contexts& contexts);

protected:
    bool Filter(GameEntity& entity) override;
    void Execute(std::vector<GameEntity*>& entities) override;

private:
    MetaContext& metaContext_;
};
