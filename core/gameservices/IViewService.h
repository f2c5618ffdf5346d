#pragma once
// Gives game entities their views (pooled template copies named by the entity's Prefab path) and
// takes them back.
#include "core/services/IService.h"
#include "ecs/gen/GameFwd.gen.h"

class IViewService : public virtual IService {
public:
    // `entity` holds Prefab; without it the entity API's does-not-have-component exception flies.
    virtual void AddView(GameEntity& entity, GameContext& context) = 0;
    // `entity` holds View; likewise.
    virtual void ReturnView(GameEntity& entity) = 0;
};
