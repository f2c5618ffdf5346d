#pragma once
// A reference to an entity kept across frames. Contexts reuse entity objects, so a bare pointer
// may come to mean another entity; the reference keeps the creation index it was made with and
// gives none once that entity is gone:
//
//   ecs::EntityRef<GameEntity> target = enemy;
//   ...
//   if (GameEntity* e = target.get()) e->ReplacePosition(...);
//
// get() is null when the entity was destroyed (not enabled) or its object now carries another
// creation index. Entity objects live as long as their context, so a reference must not be
// read after its context is gone, nor across a context Reset (which restarts creation indices).
// Holding one does not retain the entity.
#include <type_traits>

#include "platform/ecs/Entity.h"

namespace ecs {

template <class TEntity>
class EntityRef {
    static_assert(std::is_base_of_v<Entity, TEntity>, "EntityRef needs an entity type");

public:
    EntityRef() = default;
    EntityRef(TEntity* entity)  // NOLINT: implicit, like a pointer
        : entity_(entity), creationIndex_(entity ? entity->creationIndex() : 0) {}

    TEntity* get() const {
        return entity_ && entity_->isEnabled() && entity_->creationIndex() == creationIndex_ ? entity_ : nullptr;
    }
    bool alive() const { return get() != nullptr; }
    explicit operator bool() const { return alive(); }
    // The creation index the reference was made with (0 for an empty one).
    int creationIndex() const { return creationIndex_; }

    void reset() {
        entity_ = nullptr;
        creationIndex_ = 0;
    }
    // The same entity: the same object and creation index, alive or not.
    friend bool operator==(const EntityRef& a, const EntityRef& b) {
        return a.entity_ == b.entity_ && a.creationIndex_ == b.creationIndex_;
    }

private:
    TEntity* entity_ = nullptr;
    int creationIndex_ = 0;
};

}  // namespace ecs
