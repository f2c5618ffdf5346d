#pragma once
// The view service over the scene object pool. A missing template leaves the entity without a
// view (the pool has logged the path) and throws nothing.
#include <cstdint>
#include <unordered_map>

#include "core/gameservices/IViewService.h"
#include "core/gameservices/ViewController.h"
#include "core/pools/SceneObjectPool.h"
#include "core/services/AbstractService.h"
#include "ecs/gen/GameFwd.gen.h"
#include "platform/engine/Object.h"

class ViewServiceWithPool : public AbstractService, public IViewService {
public:
    void OnInit() override;
    void OnDestroy() override { Status = ServiceStatus::DESTROYED; }

    void AddView(GameEntity& entity, GameContext& context) override;
    // A controller this service did not hand out, or one the engine has destroyed, is not pooled:
    // an error is logged and only the View component is removed.
    void ReturnView(GameEntity& entity) override;

private:
    SceneObjectPool* pool = nullptr;
    // The controllers handed out, by address, with references that tell whether they still live.
    std::unordered_map<const ViewController*, engine::ObjectRef<ViewController>> issued_;
};
