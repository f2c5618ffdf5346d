#pragma once
// A view component that follows its entity's component events while the view is linked.
#include "ecs/gen/GameFwd.gen.h"

class IEventListener {
public:
    virtual ~IEventListener() = default;
    // Adds this component as a listener of the entity's events (and applies their current values).
    virtual void RegisterListeners(GameEntity& entity) = 0;
    // Removes what RegisterListeners added.
    virtual void DeregisterListeners(GameEntity& entity) = 0;
};
