/*
 * Runs each flight from its record to the return of its pooled copy. Initialize fills the target
 * and layer maps that ResumeFlyingObject reads, so it has to come first. A flight then lives in
 * running_ under its number, while activeObjects and objectsByTarget list its record by asset path
 * and by target id. It leaves through EndFlight or CancelFlyingObject, which both clear flight_,
 * so a callback or routine still holding the old number does nothing.
 */
#include "ui/flying/FlyingObjectModule.h"

#include <algorithm>

#include "core/pools/SceneObjectPool.h"
#include "platform/engine/Log.h"
#include "ui/flying/FlyingObjectTarget.h"
#include "ui/flying/IFlyingObject.h"
#include "ui/framework/UIFrameworkErrors.h"
#include "ui/framework/UIScenePaths.h"

namespace {
void Erase(std::vector<std::shared_ptr<FlyingObjectData>>& list, const FlyingObjectData* data) {
    const auto it = std::find_if(list.begin(), list.end(), [data](const auto& d) { return d.get() == data; });
    if (it != list.end()) list.erase(it);
}
}  // namespace

engine::SceneObject* FlyingObjectModule::Root() const {
    engine::SceneObject* root = targetRoot.get();
    return root ? root : &sceneObject();
}

// Looked up through the owner on each call, so no rect pointer outlives its object. Null before
// Initialize.
engine::RectTransform* FlyingObjectModule::targetRootRect() const {
    const engine::SceneObject* owner = targetRootRectOwner_.get();
    return owner ? engine::RectTransform::Of(*owner) : nullptr;
}

void FlyingObjectModule::SetPaths(std::string targetRootPath, std::string uiCameraPath,
                                  std::vector<LayerPath> layerPaths) {
    targetRootPath_ = std::move(targetRootPath);
    uiCameraPath_ = std::move(uiCameraPath);
    layerPaths_ = std::move(layerPaths);
    hasLayerPaths_ = true;
}

void FlyingObjectModule::Initialize() {
    // References a template wrote as paths.
    auto find = [this](const std::string& path, const char* what) {
        engine::SceneObject* o = FindUIObject(sceneObject(), path);
        if (!o) engine::Log::Error("FlyingObjectModule: no " + std::string(what) + " at \"" + path + "\"");
        return o;
    };
    if (!targetRoot && !targetRootPath_.empty()) targetRoot = find(targetRootPath_, "target root");
    if (!uiCamera && !uiCameraPath_.empty())
        if (engine::SceneObject* o = find(uiCameraPath_, "UI camera")) uiCamera = o->GetBehaviour<engine::Camera>();
    if (hasLayerPaths_) {
        layers.clear();
        for (const LayerPath& l : layerPaths_)
            layers.push_back({l.id, l.transform.empty() ? nullptr : find(l.transform, "layer")});
    }
    engine::SceneObject* root = Root();
    targetRootRectOwner_ = root;
    if (!targetRootRect())
        engine::Log::Error("The flying object module's target root " + root->name() + " has no UI rect");
    for (FlyingObjectTarget* target : root->GetBehavioursInChildren<FlyingObjectTarget>(true)) {
        target->Register(*this);
        if (target->IsDynamic()) {
            target->OnPositionChanged.Add(
                engine::Delegate<void(const std::string&)>::Bind<&FlyingObjectModule::OnTargetPositionChanged>(this));
            followed_.emplace_back(target);
        }
    }
    for (const LayerData& layer : layers) {
        // Layers without a node are mapped too. The map is not cleared, so a second Initialize
        // with the same layers would throw here as well.
        if (!layerMap.emplace(layer.id, layer.transform).second)
            throw DuplicateKeyException("An item with the same key has already been added. Key: " + layer.id);
    }
}

FlyingObjectModule::~FlyingObjectModule() {
    for (const auto& target : followed_)
        if (FlyingObjectTarget* t = target.get())
            t->OnPositionChanged.Remove(
                engine::Delegate<void(const std::string&)>::Bind<&FlyingObjectModule::OnTargetPositionChanged>(this));
    followed_.clear();
}

void FlyingObjectModule::RegisterTarget(const std::string& id, PositionFunc position) {
    targets[id] = std::move(position);
}

void FlyingObjectModule::CreateFlyingObject(const std::shared_ptr<FlyingObjectData>& data, bool createPaused) {
    if (!data) {
        engine::Log::Error("CreateFlyingObject was given no flight");
        return;
    }
    // Listed before the start because a flight can end inside its first step, as with a
    // DefaultFlyingObject of speed 0; EndFlight must find it in the list to remove it.
    // OnFlyingObjectCreated then comes after the reached and destroyed events.
    activeObjects[data->assetPath].push_back(data);
    if (!createPaused) ResumeFlyingObject(data);
    Raise(OnFlyingObjectCreated, data);
}

// False tells the caller to keep the viewport position the record already has, so an empty or
// unknown id is no error and lets a creator give the point itself.
bool FlyingObjectModule::ViewportOf(const std::string& id, engine::Vector3& viewport) const {
    if (id.empty()) return false;
    const auto it = targets.find(id);
    if (it == targets.end()) return false;
    const engine::Camera* camera = uiCamera.get();
    if (!camera) {
        engine::Log::Error("The flying object module has no UI camera to place the target " + id);
        return false;
    }
    viewport = camera->WorldToViewportPoint(it->second());
    return true;
}

// On a 1920 x 1080 root, (0.5, 0.5) gives (0, 0) and (1, 0.25) gives (960, -270). Without a rect
// the size is zero and so is the point.
engine::Vector2 FlyingObjectModule::ViewportToCanvas(engine::Vector3 viewport) const {
    const engine::RectTransform* rect = targetRootRect();
    const engine::Vector2 size = rect ? rect->sizeDelta() : engine::Vector2{};
    return {viewport.x * size.x - size.x / 2.0f, viewport.y * size.y - size.y / 2.0f};
}

// Overwrites both canvas points, so a creator has to set viewport positions or ids instead.
void FlyingObjectModule::UpdateCanvasPositions(FlyingObjectData& data) const {
    data.StartCanvasPosition = ViewportToCanvas(data.startViewportPosition);
    data.EndCanvasPosition = ViewportToCanvas(data.endViewportPosition);
}

void FlyingObjectModule::ResumeFlyingObject(const std::shared_ptr<FlyingObjectData>& data) {
    // A flight already under way keeps its one copy: a second resume would fly and count it twice.
    if (!data || data->flight_ != 0 || data->sceneObject.address()) return;
    if (ViewportOf(data->targetId, data->endViewportPosition)) objectsByTarget[data->targetId].push_back(data);
    if (ViewportOf(data->startId, data->startViewportPosition)) objectsByTarget[data->startId].push_back(data);
    UpdateCanvasPositions(*data);

    // Numbers start at 1, since 0 means no flight, and are not reused. If flight 7 is cancelled
    // and its record resumed as 8, whatever still holds 7 no longer matches.
    const uint64_t flight = ++nextFlight_;
    data->flight_ = flight;
    engine::SceneObject* instance = SceneObjectPool::Instance().GetSceneObject(data->assetPath);
    if (!instance) {
        EndFlight(data);  // the pool has logged the missing template
        return;
    }
    const auto layer = layerMap.find(data->layer.empty() ? std::string("Default") : data->layer);
    engine::SceneObject* parent = layer != layerMap.end() && layer->second ? layer->second.get() : Root();
    instance->SetParent(parent, false);
    instance->transform().localScale(engine::Vector3::one());
    instance->transform().localEulerAngles(engine::Vector3::zero());
    data->sceneObject = instance;

    IFlyingObject* flyer = instance->GetBehaviour<IFlyingObject>();
    if (!flyer) {
        engine::Log::Error("The flying object " + data->assetPath + " has no flyer behaviour");
        EndFlight(data);
        return;
    }
    engine::Routine flying;
    try {
        // Arrival does not end the flight; that waits for the flyer's routine to finish, so a
        // flyer can go on animating after it reports.
        flying = flyer->StartFlying(data, [this, data, flight] {
            if (data->flight_ != flight) return;
            data->isReached = true;
            Raise(OnFlyingObjectReached, data);
        });
    } catch (...) {
        // StartFlying throws for a record of the wrong kind; the copy goes back and the record is
        // unlisted before the caller sees the exception.
        EndFlight(data);
        throw;
    }
    // Entered before the routine starts, so that a flight ending in its first step finds its entry
    // to erase; added afterwards, it would stay behind.
    running_[flight] = Running{data, {}};
    const engine::RoutineHandle handle = StartRoutine(Flight(data, std::move(flying), flight));
    if (data->flight_ == flight) {
        if (handle.valid())
            running_[flight].routine = handle;
        else
            EndFlight(data);  // the module could not run it (logged by the engine)
    } else {
        StopRoutine(handle);  // cancelled inside its first step
    }
}

engine::Routine FlyingObjectModule::Flight(std::shared_ptr<FlyingObjectData> data, engine::Routine flying,
                                           uint64_t flight) {
    co_await std::move(flying);
    if (data->flight_ == flight) EndFlight(data);
}

void FlyingObjectModule::EndFlight(const std::shared_ptr<FlyingObjectData>& data) {
    running_.erase(data->flight_);
    data->flight_ = 0;
    data->isDestroyed = true;
    // Raised while the record still holds its copy, but after flight_ is cleared, so a listener
    // that cancels the flight changes nothing.
    Raise(OnFlyingObjectDestroyed, data);
    Unlist(data);
    SceneObjectPool::Instance().PoolSceneObject(data->sceneObject.get());
    data->sceneObject.reset();
}

// Asset path and ids are the keys here, so they must not change while the record is listed. When
// both ids name the same target the record is listed twice, and the two passes remove both
// entries.
void FlyingObjectModule::Unlist(const std::shared_ptr<FlyingObjectData>& data) {
    if (const auto it = activeObjects.find(data->assetPath); it != activeObjects.end()) Erase(it->second, data.get());
    for (const std::string* id : {&data->targetId, &data->startId})
        if (const auto it = objectsByTarget.find(*id); it != objectsByTarget.end()) Erase(it->second, data.get());
}

void FlyingObjectModule::CancelFlyingObject(const std::shared_ptr<FlyingObjectData>& data, bool silent) {
    if (!data || data->flight_ == 0) return;
    // The routine stops first, so it neither moves the pooled copy nor reports the flight again.
    if (const auto it = running_.find(data->flight_); it != running_.end()) {
        StopRoutine(it->second.routine);
        running_.erase(it);
    }
    data->flight_ = 0;
    // Set even though the flight did not arrive. Unless silent, targets hear it as an arrival too;
    // the record's own onReached is not called here.
    data->isReached = true;
    data->isDestroyed = true;
    if (!silent) {
        Raise(OnFlyingObjectReached, data);
        Raise(OnFlyingObjectDestroyed, data);
    }
    Unlist(data);
    SceneObjectPool::Instance().PoolSceneObject(data->sceneObject.get());
    data->sceneObject.reset();
}

void FlyingObjectModule::CancelAllFlyingObjects(bool silent) {
    for (auto& entry : activeObjects) {
        // A copy, because each cancel erases from the live list. Paused records stay listed.
        const std::vector<std::shared_ptr<FlyingObjectData>> listed = entry.second;
        for (auto it = listed.rbegin(); it != listed.rend(); ++it) CancelFlyingObject(*it, silent);
    }
}

const std::vector<std::shared_ptr<FlyingObjectData>>* FlyingObjectModule::GetFlyingObjectsWithId(
    const std::string& assetPath) const {
    const auto it = activeObjects.find(assetPath);
    return it == activeObjects.end() ? nullptr : &it->second;
}

bool FlyingObjectModule::HasFlyingObject() const {
    return std::any_of(activeObjects.begin(), activeObjects.end(), [](const auto& e) { return !e.second.empty(); });
}

void FlyingObjectModule::OnTargetPositionChanged(const std::string& id) {
    const auto it = objectsByTarget.find(id);
    if (it == objectsByTarget.end() || it->second.empty() || !targets.count(id)) return;
    for (const auto& data : it->second) {
        // The list also holds flights that only start from this id, and those keep their start
        // point.
        if (data->targetId != id) continue;
        ViewportOf(id, data->endViewportPosition);
        UpdateCanvasPositions(*data);
    }
}

void FlyingObjectModule::Update() {
    // A copy destroyed by someone else ends its flight before its flyer would step on it.
    std::vector<std::shared_ptr<FlyingObjectData>> lost;
    // Collected first, since EndFlight erases from running_ and would break this loop.
    for (const auto& [flight, run] : running_)
        if (!run.data->sceneObject) lost.push_back(run.data);
    for (const auto& data : lost) {
        if (const auto it = running_.find(data->flight_); it != running_.end()) StopRoutine(it->second.routine);
        EndFlight(data);
    }
}

void FlyingObjectModule::Raise(const FlyingObjectEvent& event, const std::shared_ptr<FlyingObjectData>& data) {
    // Taken out of the pool for the call, so an event raised by a listener gets its own arguments.
    // The record is dropped before pooling, or the idle arguments would keep it alive.
    std::unique_ptr<FlyingObjectEventArgs> args = eventArgsPool.Get();
    args->data = data;
    event.Invoke(this, *args);
    args->data.reset();
    eventArgsPool.Pool(std::move(args));
}
