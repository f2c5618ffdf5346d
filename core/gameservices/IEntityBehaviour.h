#pragma once
// A component of a scene object that wants an entity of its own: when its scene is loaded or its
// view is handed out, the object's entity behaviours share one new game entity.
#include "ecs/gen/GameFwd.gen.h"

class IEntityBehaviour {
public:
    virtual ~IEntityBehaviour() = default;
    virtual void Initialize(GameEntity& entity) = 0;
};
