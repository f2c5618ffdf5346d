/*
 * Records each link made by Of on its scene object, where InParent finds it, and drops both record
 * and retain on destruction.
 */
#include "platform/ecs/EntityLink.h"

#include <fmt/format.h>

#include "platform/ecs/EcsErrors.h"

namespace ecs {

EntityLink& EntityLink::Of(engine::SceneObject& object) {
    if (EntityLink* link = object.GetBehaviour<EntityLink>()) return *link;
    EntityLink* link = object.AddBehaviour<EntityLink>();
    object.linkBehaviour(link);
    return *link;
}

EntityLink* EntityLink::InParent(const engine::SceneObject& object) {
    for (const engine::SceneObject* o = &object; o; o = o->parent())
        if (engine::Behaviour* link = o->linkBehaviour()) return static_cast<EntityLink*>(link);
    return nullptr;
}

void EntityLink::OnDestroy() {
    Unlink();
    // The record may name another link, which must stay.
    if (sceneObject().linkBehaviour() == this) sceneObject().linkBehaviour(nullptr);
}

void EntityLink::Link(Entity& entity) {
    if (entity_)
        throw EntityLinkException(fmt::format("EntityLink is already linked to {}!", entity_->ToString()),
                                  fmt::format("Unlink \"{}\" first.", sceneObject().name()));
    // Retain comes first, so if it throws, entity_ stays null.
    entity.Retain(this);
    entity_ = &entity;
}

void EntityLink::Unlink() {
    Entity* e = entity_;
    // Cleared before Release, so code run by the release already sees no link.
    entity_ = nullptr;
    if (e && e->IsRetainedBy(this)) e->Release(this);
}

}  // namespace ecs
