#pragma once
// The link between a scene object and the entity it shows: a behaviour on the object that retains
// the entity while linked, so that its object is not reused meanwhile. Linking an object that is
// already linked throws EntityLinkException; the link ends with Unlink or with the behaviour. A
// link must end before its entity's context does. Main thread only.
#include <string>

#include "platform/ecs/Entity.h"
#include "platform/engine/SceneObject.h"

namespace ecs {

class EntityLink : public engine::Behaviour {
public:
    // The object's link, added when it has none.
    static EntityLink& Of(engine::SceneObject& object);
    // The link of the object or of its nearest ancestor that has one, or null; no search by type,
    // so hit tests over many colliders stay cheap.
    static EntityLink* InParent(const engine::SceneObject& object);

    // Retains `entity` and remembers it. EntityLinkException when a link is held already.
    void Link(Entity& entity);
    // Releases the entity; nothing when not linked.
    void Unlink();
    // The linked entity, or null.
    Entity* entity() const { return entity_; }

protected:
    void OnDestroy() override;

private:
    Entity* entity_ = nullptr;
};

}  // namespace ecs
