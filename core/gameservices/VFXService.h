#pragma once
// Plays pooled visual effects: a template copy with a VFXView, placed and shown, numbered from 0
// for the life of the service (ids are never reused), and given back to the pool when it has
// played. A looping effect plays until it is cancelled.
#include <cstdint>
#include <map>
#include <memory>
#include <string_view>

#include "core/gameservices/VFXView.h"
#include "core/pools/SceneObjectPool.h"
#include "core/services/AbstractService.h"
#include "core/services/IHostService.h"
#include "platform/engine/Math.h"
#include "platform/engine/Transform.h"

class VFXService : public AbstractService {
public:
    explicit VFXService(std::shared_ptr<IHostService> host);
    ~VFXService() override;
    VFXService(const VFXService&) = delete;
    VFXService& operator=(const VFXService&) = delete;

    void OnInit() override;
    // Stops listening to the effects still playing; they are no longer given back to the pool.
    void OnDestroy() override;

    // `position` is local to `parent` (the world position without one). The id, or -1 when the
    // template is missing (the pool has logged it) or has no VFXView (an error is logged).
    int32_t Play(std::string_view resourcePath, engine::Vector3 position, engine::Transform* parent = nullptr);
    int32_t Play(const SceneObjectPool::Resource& resource, engine::Vector3 position,
                 engine::Transform* parent = nullptr);
    int32_t AddVFX(engine::SceneObject* go, engine::Vector3 position, engine::Transform* parent);
    // Cancels the effect with that id when it is playing; nothing otherwise.
    void Cancel(int32_t id);
    void ViewOnCompleted(VFXView& sender);

    // Effects playing now.
    int PlayingCount() const { return static_cast<int>(vfxMap.size()); }

private:
    void Forget();

    uint32_t counter = 0;  // the next id; kept unsigned so that it wraps rather than overflows
    std::map<int32_t, engine::ObjectRef<VFXView>> vfxMap;
    SceneObjectPool* pool = nullptr;
    std::shared_ptr<IHostService> host_;
};
