/*
 * Reacts to a Prefab being added and asks the view service for a view for each entity that passes
 * Filter.
 */
#include "battle/world/ViewSystem.h"

#include "core/gameservices/IViewService.h"
#include "core/services/AppServices.h"
#include "ecs/events/Contexts.h"
#include "ecs/gen/GameApi.gen.h"

ViewSystem::ViewSystem(Contexts& contexts)
    : ecs::ReactiveSystem<GameEntity>(contexts.game(), ecs::Added(GameMatcher::Prefab())),
      gameContext_(contexts.game()) {}

// Replacing the Prefab triggers this system too, so an entity that already has a view is dropped
// here.
bool ViewSystem::Filter(GameEntity& entity) { return entity.hasPrefab() && !entity.hasView(); }

void ViewSystem::Execute(std::vector<GameEntity*>& entities) {
    auto views = GameServices::View();
    for (GameEntity* entity : entities) views->AddView(*entity, gameContext_);
}
