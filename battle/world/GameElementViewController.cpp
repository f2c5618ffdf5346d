/*
 * Keeps a scene object's transform in step with one game entity through component events.
 * RegisterListeners subscribes the object and copies the current state, the handlers then write
 * each change, and both removal events end in Hide. Two references are kept: gameEntity_ stays set
 * after deregistering, while listening_ is cleared then and tells OnDestroy whether there are
 * listeners left to remove.
 */
#include "battle/world/GameElementViewController.h"

#include "core/gameservices/IViewService.h"
#include "core/services/AppServices.h"
#include "ecs/gen/GameApi.gen.h"
#include "platform/ecs/EntityLink.h"

void GameElementViewController::Show() {
    const auto* link = sceneObject().GetBehaviour<ecs::EntityLink>();
    if (link != nullptr && link->entity() != nullptr) ViewController::Show();
}

void GameElementViewController::RegisterListeners(GameEntity& entity) {
    entity.AddPositionListener(static_cast<IPositionListener*>(this));
    entity.AddScaleListener(static_cast<IScaleListener*>(this));
    entity.AddRotationListener(static_cast<IRotationListener*>(this));
    entity.AddDestroyedListener(static_cast<IDestroyedListener*>(this));
    entity.AddDestroyViewListener(static_cast<IDestroyViewListener*>(this));
    // Values set before the subscription raise no event for this listener, so they are applied by
    // hand; a component the entity lacks leaves that part of the transform as it was.
    if (entity.hasPosition()) OnPosition(&entity, entity.position().value);
    if (entity.hasScale()) OnScale(&entity, entity.scale().value);
    if (entity.hasRotation()) OnRotation(&entity, entity.rotation().value);
    gameEntity_ = &entity;
    listening_ = &entity;
}

void GameElementViewController::DeregisterListeners(GameEntity& entity) {
    // A kind whose list has emptied has no component left, so each is checked before removal.
    if (entity.hasPositionListener()) entity.RemovePositionListener(static_cast<IPositionListener*>(this));
    if (entity.hasScaleListener()) entity.RemoveScaleListener(static_cast<IScaleListener*>(this));
    if (entity.hasRotationListener()) entity.RemoveRotationListener(static_cast<IRotationListener*>(this));
    if (entity.hasDestroyedListener()) entity.RemoveDestroyedListener(static_cast<IDestroyedListener*>(this));
    if (entity.hasDestroyViewListener()) entity.RemoveDestroyViewListener(static_cast<IDestroyViewListener*>(this));
    // Deregistering from some other entity must not clear the record that OnDestroy relies on.
    if (listening_.get() == &entity) listening_.reset();
}

void GameElementViewController::OnDestroy() {
    if (GameEntity* entity = listening_.get()) DeregisterListeners(*entity);
}

void GameElementViewController::Hide() {
    // The destroyed and destroy-view events may both reach a view in one frame; the first returns it.
    GameEntity* entity = gameEntity_.get();
    if (entity == nullptr || !entity->hasView()) return;
    GameServices::View()->ReturnView(*entity);
}

void GameElementViewController::OnPosition(GameEntity* /*entity*/, Vector3 value) {
    sceneObject().transform().localPosition(value);
}

void GameElementViewController::OnScale(GameEntity* /*entity*/, Vector3 value) {
    sceneObject().transform().localScale(value);
}

void GameElementViewController::OnRotation(GameEntity* /*entity*/, Vector3 value) {
    sceneObject().transform().localEulerAngles(value);
}

void GameElementViewController::OnDestroyed(GameEntity* /*entity*/) { Hide(); }

void GameElementViewController::OnDestroyView(GameEntity* /*entity*/) { Hide(); }
