#pragma once
// The base of the cleanup systems: each holds the group of one component and, in the cleanup
// pass, copies the group into its reused buffer and acts on every entity of the copy (the action
// takes the entity out of the group, so the walk must not be over the group itself).
#include <vector>

#include "ecs/events/Feature.h"
#include "platform/ecs/Context.h"
#include "platform/ecs/Systems.h"

namespace events {

template <class TEntity>
class CleanupSystem : public ecs::ICleanupSystem, public INamedSystem {
public:
    void Cleanup() override {
        group_->GetEntities(buffer_);
        for (TEntity* entity : buffer_) Act(*entity);
    }

protected:
    CleanupSystem(ecs::Context<TEntity>& context, const ecs::Matcher<TEntity>& matcher)
        : group_(&context.GetGroup(matcher)) {}

    virtual void Act(TEntity& entity) = 0;

private:
    ecs::Group<TEntity>* group_;
    std::vector<TEntity*> buffer_;
};

}  // namespace events
