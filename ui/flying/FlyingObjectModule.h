#pragma once
// The UI module that flies objects across the screen: coins to the gold counter, a damage text. It
// knows the named targets under its root, turns their world positions into points on its canvas,
// takes a pooled copy of the flyer's template, lets the flyer's behaviour animate it, and reports
// creation, arrival and end. Flights run as routines of the module in scaled time; their first step
// runs inside the call that starts them. Main thread only.
//
// A cancelled flight's routine is stopped before its copy goes back to the pool, resuming a flight
// that is already under way does nothing, and a flyer whose copy is destroyed while it flies ends
// its flight at the next frame.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/pools/ObjectPool.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Event.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Routine.h"
#include "ui/flying/FlyingObjectData.h"
#include "ui/flying/FlyingObjectTarget.h"
#include "ui/framework/UIModule.h"

class IFlyingObject;

class FlyingObjectModule : public UIModule {
public:
    struct LayerData {
        std::string id;
        engine::ObjectRef<engine::SceneObject> transform;
    };
    using FlyingObjectEvent = engine::Event<FlyingObjectModule*, const FlyingObjectEventArgs&>;
    using PositionFunc = std::function<engine::Vector3()>;

    // Stops following the dynamic targets' moves (also for a module that never woke).
    ~FlyingObjectModule() override;

    FlyingObjectEvent OnFlyingObjectCreated;
    FlyingObjectEvent OnFlyingObjectReached;
    FlyingObjectEvent OnFlyingObjectDestroyed;

    // The node holding the canvas and the targets (the module's own object when not set).
    engine::ObjectRef<engine::SceneObject> targetRoot;
    engine::ObjectRef<engine::Camera> uiCamera;
    std::vector<LayerData> layers{LayerData{"Default", {}}};

    // Takes the root's rect, registers the targets under it (inactive ones too) and maps the
    // layers; two layers of one id throw DuplicateKeyException.
    void Initialize() override;
    void Destroy() override {}

    // The template's references, resolved at Initialize where no object is set.
    struct LayerPath {
        std::string id;
        std::string transform;
    };
    void SetPaths(std::string targetRootPath, std::string uiCameraPath, std::vector<LayerPath> layerPaths);

    // Lists the flight under its asset path, starts it unless `createPaused`, then raises
    // OnFlyingObjectCreated.
    void CreateFlyingObject(const std::shared_ptr<FlyingObjectData>& data, bool createPaused);
    // Aims and starts a flight created paused; one already flying is left alone.
    void ResumeFlyingObject(const std::shared_ptr<FlyingObjectData>& data);
    // Adds or replaces a named target.
    void RegisterTarget(const std::string& id, PositionFunc position);
    // The live list of active flights of that asset path, or null when none was ever created for it.
    const std::vector<std::shared_ptr<FlyingObjectData>>* GetFlyingObjectsWithId(const std::string& assetPath) const;
    bool HasFlyingObject() const;
    // Ends a flight under way at once (its routine first); one never resumed is left alone.
    void CancelFlyingObject(const std::shared_ptr<FlyingObjectData>& data, bool silent);
    // Cancels every listed flight, each list from its last to its first.
    void CancelAllFlyingObjects(bool silent);

    // The canvas point of a viewport point: (v.x * w - w / 2, v.y * h - h / 2) for the root's size.
    engine::Vector2 ViewportToCanvas(engine::Vector3 viewport) const;
    // Steers the flights aimed at the target `id` toward where it is now.
    void OnTargetPositionChanged(const std::string& id);

protected:
    void Update() override;

private:
    engine::Routine Flight(std::shared_ptr<FlyingObjectData> data, engine::Routine flying, uint64_t flight);
    void EndFlight(const std::shared_ptr<FlyingObjectData>& data);
    void Unlist(const std::shared_ptr<FlyingObjectData>& data);
    void UpdateCanvasPositions(FlyingObjectData& data) const;
    bool ViewportOf(const std::string& id, engine::Vector3& viewport) const;
    void Raise(const FlyingObjectEvent& event, const std::shared_ptr<FlyingObjectData>& data);
    engine::SceneObject* Root() const;

    // The rect of the target root taken when initialised (none once that object is gone).
    engine::RectTransform* targetRootRect() const;
    engine::ObjectRef<engine::SceneObject> targetRootRectOwner_;
    ObjectPool<std::unique_ptr<FlyingObjectEventArgs>> eventArgsPool{
        [] { return std::make_unique<FlyingObjectEventArgs>(); }};
    std::map<std::string, std::vector<std::shared_ptr<FlyingObjectData>>> activeObjects;
    std::unordered_map<std::string, std::vector<std::shared_ptr<FlyingObjectData>>> objectsByTarget;
    std::unordered_map<std::string, PositionFunc> targets;
    std::unordered_map<std::string, engine::ObjectRef<engine::SceneObject>> layerMap;

    // Flights under way with the routine that runs each.
    struct Running {
        std::shared_ptr<FlyingObjectData> data;
        engine::RoutineHandle routine;
    };
    std::unordered_map<uint64_t, Running> running_;
    uint64_t nextFlight_ = 0;
    std::string targetRootPath_;
    std::string uiCameraPath_;
    std::vector<LayerPath> layerPaths_;
    bool hasLayerPaths_ = false;
    // Dynamic targets whose moves this module follows.
    std::vector<engine::ObjectRef<FlyingObjectTarget>> followed_;
};
