/*
 * Pairs entities with pooled objects. AddView fills the View component, links the object,
 * registers its listeners and shows it last; ReturnView takes this apart and pools the object. The
 * two share issued_, which decides whether the pointer in a View component may still be followed.
 * OnInit must run first to set the pool.
 */
#include "core/gameservices/ViewServiceWithPool.h"

#include "core/gameservices/EngineSceneService.h"
#include "core/gameservices/IEventListener.h"
#include "core/logging/Dbg.h"
#include "ecs/gen/GameApi.gen.h"
#include "platform/ecs/EntityLink.h"

void ViewServiceWithPool::OnInit() {
    pool = &SceneObjectPool::Instance();
    Status = ServiceStatus::INITIALIZED;
}

void ViewServiceWithPool::AddView(GameEntity& entity, GameContext& context) {
    const std::string& path = entity.prefab().path;
    engine::SceneObject* go = pool->GetSceneObject(path);
    if (!go) {
        // The entity plays on without a view; the line says which template is missing.
        Dbg::LogError<ViewServiceWithPool>("The template \"" + path + "\" was not found; " + entity.ToString() +
                                           " has no view");
        return;
    }
    // Not the origin: the view's own listeners move it to the entity's position.
    go->transform().position({1.0f, 1.0f, 1.0f});
    go->transform().localRotation(engine::Quaternion::identity());
    ViewController* controller = go->GetBehaviour<ViewController>();
    if (!controller) controller = go->AddBehaviour<ViewController>();
    entity.AddView(controller);
    // Assignment replaces an entry left by a destroyed controller that had the same address.
    issued_[controller] = controller;
    controller->Link(entity, context);
    for (IEventListener* listener : controller->sceneObject().GetBehaviours<IEventListener>())
        listener->RegisterListeners(entity);
    // Entity behaviours in the view's tree get new entities of the context, not the entity being
    // given the view.
    EngineSceneService::InitializeObject(*go, context);
    controller->Show();
}

void ViewServiceWithPool::ReturnView(GameEntity& entity) {
    // Used only as a lookup key, since the controller may be destroyed; the object is reached
    // through the ObjectRef found under it.
    ViewController* const held = entity.view().controller;
    const auto it = issued_.find(held);
    ViewController* controller = it == issued_.end() ? nullptr : it->second.get();
    // Erased in the failure case too, so no entry outlives its controller's return.
    if (it != issued_.end()) issued_.erase(it);
    if (!controller) {
        Dbg::LogError<ViewServiceWithPool>("The view of " + entity.ToString() + " was not handed out or is destroyed");
        entity.RemoveView();
        return;
    }
    engine::SceneObject& obj = controller->sceneObject();
    for (IEventListener* listener : obj.GetBehaviours<IEventListener>()) listener->DeregisterListeners(entity);
    if (auto* link = obj.GetBehaviour<ecs::EntityLink>()) link->Unlink();
    entity.RemoveView();
    // Pooling comes last: from here the object can serve another entity, so the old listeners and
    // link must be gone.
    pool->PoolSceneObject(&obj);
}
