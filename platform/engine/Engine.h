#pragma once
// The engine: owns the scenes (every scene object and behaviour), steps frames and runs routines.
// One engine exists at a time; it is the current engine from construction to destruction.
//
// Engine::Step(dt) runs one frame in this order (README.md keeps the same list):
//   1. time advances (Time::AdvanceFrame with dt and the real-time source)
//   2. application events queued since the last frame are delivered, in the order queued:
//      OnApplicationPause / OnApplicationFocus / OnApplicationQuit; after a quit the frame ends
//      there, stored preferences are saved and isPlaying() turns false
//   3. input is sampled (keys)
//   4. posted work: functions handed to PostToMainThread before this step began, in the order posted
//   5. early-frame modules (EnginePhase::EarlyFrame), in rank order
//   6. new behaviours start (Start)
//   7. fixed steps: FixedUpdate once per Time::fixedDeltaTime of accumulated scaled time
//   8. Update
//   9. routines waiting for the next frame, for scaled or real seconds, or on a condition
//  10. LateUpdate
//  11. late-frame modules (EnginePhase::LateFrame), in rank order
//  12. routines waiting for the end of the frame
//  13. deferred destruction (Destroy requested during the frame or before it, unloaded scenes)
// Callbacks within a step run over behaviours in the order they were added; routines in the order
// they were started. Behaviours added during a frame first Start in the next one.
// Every callback, hook, posted function and routine step is guarded: an exception is logged with
// Log::Exception (its what()) and the frame goes on.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/engine/Routine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"

namespace engine {

// Where in the frame an engine module runs (see the frame order above).
enum class EnginePhase {
    None,  // holds state only; OnFrame is never called
    EarlyFrame,  // after posted work, before Start
    LateFrame,  // after LateUpdate, before the end-of-frame routines
};

// Per-engine state of a later layer (colliders, UI, animation, ...), created on first use by
// Engine::module<T>() and destroyed at teardown after every scene object, newest first. A module
// type declares where it runs and its rank there:
//   static constexpr EnginePhase PHASE = EnginePhase::LateFrame;
//   static constexpr int RANK = 100;  // README.md lists the ranks in use
// Modules of one phase run in rank order, whatever order they were first used in; two module
// types with the same phase and rank are refused (EngineMisuseException on the second's first use).
class EngineModule {
public:
    virtual ~EngineModule() = default;
    virtual void OnFrame() {}
};

// Builds a tree of objects before any of it wakes. Objects created while a scope is open (under
// any parent) are held: adding behaviours to them, activating or enabling runs no Awake and no
// OnEnable, so the caller can build the whole tree and set fields first. When the outermost scope
// ends, held objects that are active in the hierarchy run Awake and OnEnable, pre-order (parent
// first), behaviours in the order they were added; held objects left inactive wake when they first
// become active, as any object does. Scopes nest; the active flag is not touched. A scope must end
// before its engine does.
class InstantiationScope {
public:
    InstantiationScope();  // on the current engine
    explicit InstantiationScope(Engine& engine);
    ~InstantiationScope();
    InstantiationScope(const InstantiationScope&) = delete;
    InstantiationScope& operator=(const InstantiationScope&) = delete;

private:
    Engine& engine_;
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

    // Hands `work` to the main thread: it runs at step 4 (posted work) of the next frame that
    // reaches that step, in the order posted; work posted while that step runs waits for the next
    // frame. Safe from any thread, whether or not a frame is running. Work still queued when the
    // engine is destroyed is dropped without running. An empty function is ignored.
    void PostToMainThread(std::function<void()> work);

    // Seconds of real time since start-up, read at the start of every frame. Defaults to a
    // monotonic clock started with the engine.
    void SetRealtimeSource(std::function<double()> source);

    // ---- scenes and objects --------------------------------------------------------------------
    // A new active object under `parent`, or at the top level of the active scene. Inside an
    // InstantiationScope the object is held (see there).
    SceneObject* CreateObject(std::string name, SceneObject* parent = nullptr);
    // The top-level objects of every loaded scene, scene by scene (see scenes()).
    std::vector<SceneObject*> rootObjects() const;

    Scene& activeScene() const { return *activeScene_; }
    // Refused (EngineMisuseException) for the persistent scene, an unloaded scene or one of
    // another engine.
    void SetActiveScene(Scene& scene);
    Scene& persistentScene() const { return *persistentScene_; }
    // A new, empty, loaded scene; names need not be unique.
    Scene& CreateScene(std::string name);
    // The loaded scenes in the order they were created, the persistent scene last.
    std::vector<Scene*> scenes() const;
    // The first loaded scene of that name (the persistent one included), or null.
    Scene* FindScene(std::string_view name) const;
    // Destroys the scene's top-level objects (at the end of the frame, as Destroy does) and drops
    // the scene from the loaded ones at once. Unloading the active scene makes the first other
    // loaded scene active. Refused (EngineMisuseException) for the persistent scene, the only
    // other loaded scene, an unloaded one or one of another engine.
    void UnloadScene(Scene& scene);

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
    // Inside an InstantiationScope.
    bool isInstantiating() const { return instantiationDepth_ > 0; }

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
    friend class InstantiationScope;
    struct RoutineState;
    struct ModuleEntry {
        std::type_index type;
        EnginePhase phase;
        int rank;
        std::unique_ptr<EngineModule> module;
    };
    enum class AppEventKind {
        Pause,
        Focus,
        Quit
    };
    struct AppEvent {
        AppEventKind kind;
        bool value;
    };

    // The frame's per-callback lists: the behaviours that have that callback and are due to get
    // it (started, or awaiting Start, and enabled, active and not being destroyed), in the order
    // behaviours were added. Removal leaves a hole that keeps its place, so a behaviour that comes
    // back takes it again; holes go at the end of the frame. SyncLists brings one behaviour's
    // places up to date and is called wherever the state they depend on changes.
    enum CallbackSlot {
        START_SLOT,
        FIXED_UPDATE_SLOT,
        UPDATE_SLOT,
        LATE_UPDATE_SLOT,
        SLOT_COUNT
    };
    struct CallbackEntry {
        uint64_t order;
        Behaviour* behaviour;  // null: a hole
    };
    struct CallbackList {
        std::vector<CallbackEntry> entries;  // ascending order
        size_t holes = 0;
        uint64_t version = 0;  // changes whenever entries move
    };
    void SyncLists(Behaviour* b);
    void ListInsert(CallbackList& list, Behaviour* b);
    void ListRemove(CallbackList& list, Behaviour* b);
    void CompactLists();
    template <class F>
    void ForEachListed(CallbackList& list, uint64_t beforeOrder, F&& f);

    // objects and behaviours
    void RegisterBehaviour(Behaviour* b);
    void WakeAndEnable(Behaviour* b);
    void Disable(Behaviour* b);
    void RefreshActivity(SceneObject* o);
    void RequestDestroy(SceneObject* o);
    void RequestDestroy(Behaviour* b);
    void RunDestruction();
    void DestroyObjectNow(SceneObject* o, bool unlinkNow = true);
    void UnlinkDestroyed();
    void DestroyBehaviourNow(Behaviour* b);
    void FreeDead();
    std::vector<std::unique_ptr<SceneObject>>& SiblingsOf(SceneObject* o);
    void MoveToScene(SceneObject* root, Scene& scene);
    void CheckSceneArgument(const Scene& scene, const char* operation) const;
    void FreeUnloadedScenes();
    void BeginInstantiation() { ++instantiationDepth_; }
    void EndInstantiation();
    void ReleaseHeld(SceneObject* o);
    template <class F>
    void Guard(F&& f);

    // modules
    EngineModule& AddModule(std::type_index type, EnginePhase phase, int rank, std::unique_ptr<EngineModule> module);
    void RunModules(EnginePhase phase);

    // frame
    void DeliverApplicationEvents();
    void DeliverQuit();
    void RunPostedWork();
    void RunStarts();
    void RunFixedSteps();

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

    std::vector<std::unique_ptr<Scene>> scenes_;  // loaded, in creation order (the persistent one too)
    std::vector<std::unique_ptr<Scene>> unloadedScenes_;  // until their objects are freed
    Scene* activeScene_ = nullptr;
    Scene* persistentScene_ = nullptr;
    int nextSceneId_ = 1;
    int instantiationDepth_ = 0;
    std::vector<ObjectRef<SceneObject>> heldObjects_;  // created inside the open scopes, in order
    std::vector<Behaviour*> behaviours_;  // every live behaviour, in the order added
    uint64_t nextBehaviourOrder_ = 1;
    CallbackList lists_[SLOT_COUNT];
    std::vector<SceneObject*> pendingObjects_;
    std::vector<Behaviour*> pendingBehaviours_;
    std::vector<std::unique_ptr<SceneObject>> deadObjects_;
    std::vector<std::unique_ptr<Behaviour>> deadBehaviours_;
    bool hasDead_ = false;
    bool pruneBehaviours_ = false;
    std::vector<SceneObject*>
        unlinkLater_;  // destroyed in this batch, still in their sibling lists  // behaviours_ holds dead entries that FreeDead removes

    std::map<uint64_t, std::unique_ptr<RoutineState>> routines_;
    uint64_t nextRoutineId_ = 1;
    uint64_t endOfFramePhase_ = 0;

    std::mutex eventsMutex_;
    std::deque<AppEvent> events_;
    std::mutex postedMutex_;
    std::deque<std::function<void()>> posted_;
    std::function<double()> realtime_;
    double fixedAccumulator_ = 0.0;
    bool inStep_ = false;
    bool quitDelivered_ = false;
    bool tearingDown_ = false;

    std::vector<ModuleEntry> modules_;  // in creation order
};

template <class T>
T* Engine::FindBehaviour(bool includeInactive) const {
    for (SceneObject* r : rootObjects())
        if (T* t = r->GetBehaviourInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> Engine::FindBehaviours(bool includeInactive) const {
    std::vector<T*> out;
    for (SceneObject* r : rootObjects()) {
        auto part = r->GetBehavioursInChildren<T>(includeInactive);
        out.insert(out.end(), part.begin(), part.end());
    }
    return out;
}

template <class T>
T& Engine::module() {
    static_assert(std::is_base_of_v<EngineModule, T>, "module<T> needs an EngineModule type");
    static_assert(std::is_same_v<std::remove_cv_t<decltype(T::PHASE)>, EnginePhase>,
                  "an engine module declares static constexpr EnginePhase PHASE");
    static_assert(std::is_same_v<std::remove_cv_t<decltype(T::RANK)>, int>,
                  "an engine module declares static constexpr int RANK");
    for (auto& m : modules_)
        if (m.type == std::type_index(typeid(T))) return static_cast<T&>(*m.module);
    return static_cast<T&>(AddModule(std::type_index(typeid(T)), T::PHASE, T::RANK, std::make_unique<T>()));
}

}  // namespace engine
