/*
 * Forwards play requests to a weakly held service, so this component does not keep it alive.
 */
#include "core/gameservices/PlayVFX.h"

#include "core/logging/Dbg.h"

VFXService* PlayVFX::Service() {
    auto s = service.lock();
    if (!s) Dbg::LogError<PlayVFX>("No visual-effect service for \"" + name() + "\"");
    return s.get();
}

engine::Transform* PlayVFX::ParentTransform() const {
    engine::SceneObject* p = parent.get();
    return p ? &p->transform() : nullptr;
}

int32_t PlayVFX::PlayPath(std::string_view path) {
    // Service() drops its own lock on return, so this one keeps the raw pointer valid during Play.
    auto keep = service.lock();
    VFXService* s = Service();
    return s ? s->Play(path, transform().position(), ParentTransform()) : -1;
}

int32_t PlayVFX::PlayPrefab(const SceneObjectPool::Resource& resource) {
    // Held for the same reason as in PlayPath.
    auto keep = service.lock();
    VFXService* s = Service();
    return s ? s->Play(resource, transform().position(), ParentTransform()) : -1;
}
