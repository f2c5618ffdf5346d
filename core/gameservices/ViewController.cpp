/*
 * Keeps linking and showing apart, so the view service can finish its setup before it activates
 * the object.
 */
#include "core/gameservices/ViewController.h"

#include "ecs/gen/GameApi.gen.h"
#include "platform/ecs/EntityLink.h"

void ViewController::Link(GameEntity& entity, GameContext& /*context*/) {
    ecs::EntityLink::Of(sceneObject()).Link(entity);
}

void ViewController::Show() { sceneObject().SetActive(true); }
