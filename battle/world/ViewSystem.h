#pragma once
// Gives a view to every game entity that gains a Prefab and has no View yet, in the order they
// gained it, through the view service.
#include <string_view>
#include <vector>

#include "ecs/events/Feature.h"
#include "ecs/gen/GameApi.gen.h"
#include "platform/ecs/Systems.h"

class Contexts;

class ViewSystem : public ecs::ReactiveSystem<GameEntity>, public ecs::IInitializeSystem, public INamedSystem {
public:
    using ecs::ReactiveSystem<GameEntity>::Execute;

    explicit ViewSystem(Contexts& contexts);
    std::string_view systemName() const override { return "ViewSystem"; }

    void Initialize() override {}

protected:
    bool Filter(GameEntity& entity) override;
    void Execute(std::vector<GameEntity*>& entities) override;

private:
    GameContext& gameContext_;
};
