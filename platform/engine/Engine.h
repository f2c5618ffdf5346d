#pragma once
// The engine: owns the scene (every scene object and behaviour), steps frames and runs routines.
// One engine exists at a time; it is the current engine from construction to destruction.
//
// Engine::Step(dt) runs one frame in this order (README.md keeps the same list):
//   1. time advances (Time::AdvanceFrame with dt and the real-time source)
//   2. application events queued since the last frame are delivered, in the order queued:
//      OnApplicationPause / OnApplicationFocus / OnApplicationQuit; after a quit the frame ends
//      there, stored preferences are saved and isPlaying() turns false
//   3. input is sampled (keys)
//   4. early-frame hooks of engine modules
//   5. new behaviours start (Start)
//   6. fixed steps: FixedUpdate once per Time::fixedDeltaTime of accumulated scaled time
//   7. Update
//   8. routines waiting for the next frame, for scaled or real seconds, or on a condition
//   9. LateUpdate
//  10. late-frame hooks of engine modules
//  11. routines waiting for the end of the frame
//  12. deferred destruction (Destroy requested during the frame or before it)
// Callbacks within a step run over behaviours in the order they were added; routines in the order
// they were started. Behaviours added during a frame first Start in the next one.
// Every callback, hook and routine step is guarded: an exception is logged with Log::Exception
// (its what()) and the frame goes on.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/engine/Routine.h"
#include "platform/engine/SceneObject.h"

namespace engine {

// Per-engine state of a later layer (colliders, UI, scenes, ...), created on first use by
// Engine::module<T>() and destroyed at teardown after every scene object.
class EngineModule {
public:
    virtual ~EngineModule() = default;
    virtual void EarlyFrame() {}  // after input sampling, before Start
    virtual void LateFrame() {}   // after LateUpdate, before the end-of-frame routines
};

class Engine {
public:
    // Becomes the current engine; throws EngineMisuseException while another exists. Resets Time,
    // input and the quit request, and reloads stored preferences on next use.
    Engine();
    // Tears down: stops every routine, runs OnDisable and OnDestroy over every object, frees them.
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* current();
    // The current engine; throws EngineMisuseException when there is none.
    static Engine& Current();

    // Runs one frame of `deltaSeconds` unscaled seconds (negative or non-finite counts as 0). Does
    // nothing once the quit was delivered. Calling it from inside a frame throws.
    void Step(float deltaSeconds);
    bool isQuit() const { return quitDelivered_; }
    // Delivers the quit now (outside a frame) or at the next frame's start (inside one).
    void Quit();

    // Application events, delivered at step 2 of the next frame. Safe from any thread.
    void QueueApplicationPause(bool paused);
    void QueueApplicationFocus(bool focused);
    void QueueApplicationQuit();

    // Seconds of real time since start-up, read at the start of every frame. Defaults to a
    // monotonic clock started with the engine.
    void SetRealtimeSource(std::function<double()> source);

    // ---- scene ---------------------------------------------------------------------------------
    SceneObject* CreateObject(std::string name, SceneObject* parent = nullptr);
    std::vector<SceneObject*> rootObjects() const;
    // First object, pre-order over the top-level objects, that is active in the hierarchy and has
    // that name / tag; null when none.
    SceneObject* Find(std::string_view name) const;
    SceneObject* FindWithTag(std::string_view tag) const;
    std::vector<SceneObject*> FindAllWithTag(std::string_view tag) const;
    template <class T>
    T* FindBehaviour(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> FindBehaviours(bool includeInactive = false) const;
    // Number of live behaviours (for tests and diagnostics).
    size_t behaviourCount() const { return behaviours_.size(); }

    template <class T>
    T& module();

    // ---- routines (Behaviour::StartRoutine and friends forward here) ---------------------------
    RoutineHandle StartRoutine(Behaviour& owner, Routine routine);
    void StopRoutine(Behaviour& owner, RoutineHandle handle);
    void StopAllRoutines(Behaviour& owner);
    bool IsRoutineRunning(RoutineHandle handle) const;
    size_t routineCount() const { return routines_.size(); }

private:
    friend class SceneObject;
    friend class Behaviour;
    friend struct RoutineAccess;
    friend void Destroy(SceneObject* object);
    friend void Destroy(Behaviour* behaviour);
    struct RoutineState;
    enum class AppEventKind { Pause, Focus, Quit };
    struct AppEvent {
        AppEventKind kind;
        bool value;
    };

    // objects and behaviours
    void RegisterBehaviour(Behaviour* b);
    void WakeAndEnable(Behaviour* b);
    void Disable(Behaviour* b);
    void RefreshActivity(SceneObject* o);
    void RequestDestroy(SceneObject* o);
    void RequestDestroy(Behaviour* b);
    void RunDestruction();
    void DestroyObjectNow(SceneObject* o);
    void DestroyBehaviourNow(Behaviour* b);
    void FreeDead();
    std::vector<std::unique_ptr<SceneObject>>& SiblingsOf(SceneObject* o);
    template <class F>
    void Guard(F&& f);

    // frame
    void DeliverApplicationEvents();
    void DeliverQuit();
    void RunStarts();
    void RunFixedSteps();
    template <class F>
    void ForEachStarted(F&& f);

    // routines
    RoutineState* FindRoutine(uint64_t id) const;
    RoutineHandle Launch(Behaviour& owner, Routine routine, uint64_t nestedParent);
    void Resume(RoutineState& s);
    void EndRoutine(uint64_t id);
    void StopRoutines(const std::vector<uint64_t>& ids);
    void StopRoutinesOf(const SceneObject* o);
    void RunRoutinesAfterUpdate();
    void RunEndOfFrameRoutines();
    void DestroyAllRoutines();
    void ClearWait(RoutineState& s);

    std::vector<std::unique_ptr<SceneObject>> roots_;
    std::vector<Behaviour*> behaviours_;  // every live behaviour, in the order added
    std::vector<SceneObject*> pendingObjects_;
    std::vector<Behaviour*> pendingBehaviours_;
    std::vector<std::unique_ptr<SceneObject>> deadObjects_;
    std::vector<std::unique_ptr<Behaviour>> deadBehaviours_;
    bool hasDead_ = false;

    std::map<uint64_t, std::unique_ptr<RoutineState>> routines_;
    uint64_t nextRoutineId_ = 1;
    uint64_t endOfFramePhase_ = 0;

    std::mutex eventsMutex_;
    std::deque<AppEvent> events_;
    std::function<double()> realtime_;
    double fixedAccumulator_ = 0.0;
    bool inStep_ = false;
    bool quitDelivered_ = false;
    bool tearingDown_ = false;

    std::vector<std::pair<std::type_index, std::unique_ptr<EngineModule>>> modules_;
};

template <class T>
T* Engine::FindBehaviour(bool includeInactive) const {
    for (const auto& r : roots_)
        if (T* t = r->GetBehaviourInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> Engine::FindBehaviours(bool includeInactive) const {
    std::vector<T*> out;
    for (const auto& r : roots_) {
        auto part = r->GetBehavioursInChildren<T>(includeInactive);
        out.insert(out.end(), part.begin(), part.end());
    }
    return out;
}

template <class T>
T& Engine::module() {
    static_assert(std::is_base_of_v<EngineModule, T>, "module<T> needs an EngineModule type");
    for (auto& [type, m] : modules_)
        if (type == std::type_index(typeid(T))) return static_cast<T&>(*m);
    auto created = std::make_unique<T>();
    T& ref = *created;
    modules_.emplace_back(std::type_index(typeid(T)), std::move(created));
    return ref;
}

}  // namespace engine
