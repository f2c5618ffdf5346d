#include "platform/ecs/EntityLink.h"

#include <fmt/format.h>

#include "platform/ecs/EcsErrors.h"

namespace ecs {

EntityLink& EntityLink::Of(engine::SceneObject& object) {
    if (EntityLink* link = object.GetBehaviour<EntityLink>()) return *link;
    return *object.AddBehaviour<EntityLink>();
}

void EntityLink::Link(Entity& entity) {
    if (entity_)
        throw EntityLinkException(fmt::format("EntityLink is already linked to {}!", entity_->ToString()),
                                  fmt::format("Unlink \"{}\" first.", sceneObject().name()));
    entity.Retain(this);
    entity_ = &entity;
}

void EntityLink::Unlink() {
    Entity* e = entity_;
    entity_ = nullptr;
    if (e && e->IsRetainedBy(this)) e->Release(this);
}

}  // namespace ecs
