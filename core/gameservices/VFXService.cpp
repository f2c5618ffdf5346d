/*
 * Takes an effect from the pool to the screen and back. Both Play overloads fetch an object and
 * hand it to AddVFX, which subscribes to the view, records it in vfxMap and shows it. A natural
 * end and a Cancel both return through ViewOnCompleted, which undoes those steps. OnInit must come
 * before Play, since it sets the pool.
 */
#include "core/gameservices/VFXService.h"

#include <string>

#include "core/logging/Dbg.h"

VFXService::VFXService(std::shared_ptr<IHostService> host) : host_(std::move(host)) {}

// The subscriptions hold a raw pointer to this service, so they must go even if OnDestroy never
// ran; after OnDestroy the map is empty and this does nothing.
VFXService::~VFXService() { Forget(); }

void VFXService::OnDestroy() {
    Forget();
    Status = ServiceStatus::DESTROYED;
}

void VFXService::Forget() {
    for (auto& [id, ref] : vfxMap)
        if (VFXView* view = ref.get())
            view->Completed.Remove(engine::Delegate<void(VFXView&)>::Bind<&VFXService::ViewOnCompleted>(this));
    vfxMap.clear();
}

void VFXService::OnInit() {
    pool = &SceneObjectPool::Instance();
    Status = ServiceStatus::INITIALIZED;
}

int32_t VFXService::Play(std::string_view resourcePath, engine::Vector3 position, engine::Transform* parent) {
    engine::SceneObject* go = pool->GetSceneObject(resourcePath);
    if (!go) {
        Dbg::LogError<VFXService>("The template \"" + std::string(resourcePath) + "\" was not found; no effect plays");
        return -1;
    }
    return AddVFX(go, position, parent);
}

int32_t VFXService::Play(const SceneObjectPool::Resource& resource, engine::Vector3 position,
                         engine::Transform* parent) {
    return AddVFX(pool->GetSceneObject(resource), position, parent);
}

int32_t VFXService::AddVFX(engine::SceneObject* go, engine::Vector3 position, engine::Transform* parent) {
    if (!go) return -1;
    VFXView* view = go->GetBehaviour<VFXView>();
    if (!view) {
        Dbg::LogError<VFXService>(go->name() + " has no VFXView component");
        return -1;
    }
    view->Completed.Add(engine::Delegate<void(VFXView&)>::Bind<&VFXService::ViewOnCompleted>(this));
    // Clearing the top bit keeps ids from being negative, so none looks like the -1 of a failure:
    // a counter of 0x80000005 gives 5.
    const auto id = static_cast<int32_t>(counter & 0x7FFFFFFFu);
    ++counter;
    vfxMap[id] = view;
    // The parent is set first because the local position and scale below are relative to it.
    go->SetParent(parent ? &parent->sceneObject() : nullptr, false);
    go->transform().localPosition(position);
    go->transform().localScale(engine::Vector3::one());
    // Show throws without a host.
    view->host(host_);
    view->Show(id);
    return id;
}

void VFXService::Cancel(int32_t id) {
    const auto it = vfxMap.find(id);
    if (it == vfxMap.end()) return;
    if (VFXView* view = it->second.get()) {
        // This raises Completed, and ViewOnCompleted then erases the entry, so the iterator must
        // not be used afterwards.
        view->Cancel();
    } else {
        vfxMap.erase(it);  // destroyed with its parent meanwhile
    }
}

void VFXService::ViewOnCompleted(VFXView& sender) {
    vfxMap.erase(sender.ID());
    // Unsubscribed before pooling, because the next AddVFX on this object subscribes again and a
    // leftover handler would run twice.
    sender.Completed.Remove(engine::Delegate<void(VFXView&)>::Bind<&VFXService::ViewOnCompleted>(this));
    pool->PoolSceneObject(&sender.sceneObject());
}
