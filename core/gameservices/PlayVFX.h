#pragma once
// Plays effects at its own object's position, under `parent` when one is set; meant to be bound
// to events of scene objects.
#include <cstdint>
#include <memory>
#include <string_view>

#include "core/gameservices/VFXService.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"

class PlayVFX : public engine::Behaviour {
public:
    engine::ObjectRef<engine::SceneObject> parent;
    // The service that plays the effects (the game's, once the game services are up).
    std::weak_ptr<VFXService> service;

    // The effect's id, or -1 (also, with an error logged, when there is no service).
    int32_t PlayPath(std::string_view path);
    int32_t PlayPrefab(const SceneObjectPool::Resource& resource);

private:
    VFXService* Service();
    engine::Transform* ParentTransform() const;
};
