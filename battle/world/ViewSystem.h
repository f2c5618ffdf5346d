#pragma once
// Gives a view to every game entity that gains a Prefab and has no View yet, in the order they
// gained it, through the view service.
#include <string_view>
#include <vector>

#include "ecs/events/Feature.h"
#include "ecs/gen/GameFwd.gen.h"
#include "platform/ecs/Systems.h"

class Contexts;

class ViewSystem : public ecs::ReactiveSystem<GameEntity>,
                   public EmptyInitializeSystem,
                   public NamedSystem<ViewSystem> {
public:
    using ecs::ReactiveSystem<GameEntity>::Execute;

    explicit ViewSystem(Contexts& contexts);

protected:
    bool Filter(GameEntity& entity) override;
    void Execute(std::vector<GameEntity*>& entities) override;

private:
    GameContext& gameContext_;
};
