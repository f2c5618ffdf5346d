#include "platform/engine/Engine.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <unordered_set>

#include <fmt/format.h>

#include "platform/engine/Application.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/OnlineServices.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Time.h"

namespace engine {

namespace {
Engine* gCurrent = nullptr;

// Tolerance of the seconds waits, so that waits of whole frame multiples do not slip a frame on
// float rounding of the summed deltas.
constexpr double WAIT_EPSILON = 1e-5;
// The fixed-step loop catches up at most this much scaled time per frame; the rest is dropped.
constexpr double MAX_FIXED_CATCH_UP = 1.0 / 3.0;

void LogException(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        Log::Exception(e.what());
    } catch (...) {
        Log::Exception("unknown exception");
    }
}
}  // namespace

enum class WaitKind {
    None,
    NextFrame,
    ScaledSeconds,
    RealSeconds,
    EndOfFrame,
    OtherRoutine,
    Condition
};

struct Engine::RoutineState {
    uint64_t id = 0;
    Routine::Handle handle;
    Behaviour* owner = nullptr;
    uint64_t nestedParent = 0;  // the routine that started this one by awaiting it, if any
    WaitKind wait = WaitKind::None;
    int waitFrame = 0;
    double target = 0.0;
    uint64_t phase = 0;
    uint64_t other = 0;
    std::function<bool()> condition;
    std::vector<uint64_t> waiters;  // routines waiting for this one to end
    bool running = false;
    bool stopRequested = false;
};

// The awaiters' way into the scheduler.
struct RoutineAccess {
    static Engine::RoutineState& State(Engine* engine, uint64_t id) {
        Engine::RoutineState* s = engine ? engine->FindRoutine(id) : nullptr;
        if (!s) throw EngineMisuseException("A routine wait was used outside a started routine");
        return *s;
    }
    static void Wait(Routine::Handle h, WaitKind kind) {
        auto& s = State(h.promise().engine, h.promise().id);
        s.wait = kind;
        s.waitFrame = Time::frameCount();
    }
    static Engine* EngineOf(Routine::Handle h) { return h.promise().engine; }
    static RoutineHandle Launch(Engine* e, Behaviour& owner, Routine r, uint64_t parent) {
        return e->Launch(owner, std::move(r), parent);
    }
    static uint64_t EndOfFramePhase(Engine* e) { return e->endOfFramePhase_; }
};

// ---- awaiters ----------------------------------------------------------------------------------

void WaitNextFrame::await_suspend(Routine::Handle h) const { RoutineAccess::Wait(h, WaitKind::NextFrame); }

void WaitEndOfFrame::await_suspend(Routine::Handle h) const {
    RoutineAccess::Wait(h, WaitKind::EndOfFrame);
    auto& s = RoutineAccess::State(h.promise().engine, h.promise().id);
    s.phase = RoutineAccess::EndOfFramePhase(h.promise().engine);
}

void WaitSeconds::await_suspend(Routine::Handle h) const {
    RoutineAccess::Wait(h, WaitKind::ScaledSeconds);
    // A NaN wait would never end; it counts as 0. Infinity waits for ever, as asked.
    RoutineAccess::State(h.promise().engine, h.promise().id).target =
        Time::time() + (std::isnan(seconds) ? 0.0f : seconds);
}

void WaitRealSeconds::await_suspend(Routine::Handle h) const {
    RoutineAccess::Wait(h, WaitKind::RealSeconds);
    RoutineAccess::State(h.promise().engine, h.promise().id).target =
        Time::realtimeSinceStartup() + (std::isnan(seconds) ? 0.0f : seconds);
}

void WaitUntil::await_suspend(Routine::Handle h) const {
    RoutineAccess::Wait(h, WaitKind::Condition);
    RoutineAccess::State(h.promise().engine, h.promise().id).condition = condition;
}

bool RoutineHandle::Awaiter::await_ready() const {
    Engine* e = Engine::current();
    return !e || !e->IsRoutineRunning(RoutineHandle(id));
}

void RoutineHandle::Awaiter::Suspend(Engine* engine, uint64_t self) const {
    if (id == self) throw EngineMisuseException("A routine cannot wait for itself to end");
    auto& me = RoutineAccess::State(engine, self);
    auto& target = RoutineAccess::State(engine, id);
    me.wait = WaitKind::OtherRoutine;
    me.waitFrame = Time::frameCount();
    me.other = id;
    target.waiters.push_back(self);
}

bool Routine::SubAwaiter::Suspend(Engine* engine, uint64_t parent) {
    auto& p = RoutineAccess::State(engine, parent);
    const RoutineHandle h = RoutineAccess::Launch(engine, *p.owner, std::move(*routine), parent);
    if (!engine->IsRoutineRunning(h)) return false;  // refused, or ended in its first step
    child = h.id();
    auto& me = RoutineAccess::State(engine, parent);
    me.wait = WaitKind::OtherRoutine;
    me.waitFrame = Time::frameCount();
    me.other = child;
    RoutineAccess::State(engine, child).waiters.push_back(parent);
    return true;
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

// ---- engine life -------------------------------------------------------------------------------

Engine::Engine() {
    if (gCurrent) throw EngineMisuseException("Another engine exists; destroy it first");
    gCurrent = this;
    Time::Reset();
    Input::Reset();
    OnlineServices::Restart();
    Application::ClearQuitRequest();
    Application::SetPlaying(true);
    PlayerPrefs::Reload();
    const auto start = std::chrono::steady_clock::now();
    realtime_ = [start] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
    activeScene_ = &CreateScene("Default");
    scenes_.push_back(std::unique_ptr<Scene>(new Scene(*this, "DontDestroyOnLoad", nextSceneId_++, true)));
    persistentScene_ = scenes_.back().get();
}

Engine::~Engine() {
    tearingDown_ = true;
    DestroyAllRoutines();
    // Callbacks cannot create objects now, so this ends. The top-level objects go in their order,
    // as one batch per pass with one compaction of the list (not one shift per object); a pass
    // takes the objects that callbacks of the previous one moved to the top level.
    for (auto* list : {&scenes_, &unloadedScenes_})
        for (const auto& scene : *list)
            while (!scene->roots_.empty()) {
                std::vector<SceneObject*> roots;
                roots.reserve(scene->roots_.size());
                for (const auto& root : scene->roots_)
                    if (!root->unlinkPending_) roots.push_back(root.get());
                for (SceneObject* root : roots) DestroyObjectNow(root, /*unlinkNow=*/false);
                UnlinkDestroyed();
            }
    FreeDead();
    pendingObjects_.clear();
    pendingBehaviours_.clear();
    for (CallbackList& l : lists_) l = {};
    {
        std::lock_guard lock(postedMutex_);
        posted_.clear();
    }
    while (!modules_.empty()) modules_.pop_back();
    for (auto* list : {&unloadedScenes_, &scenes_}) {
        for (const auto& scene : *list) scene->life_.reset();
        list->clear();
    }
    Input::Reset();
    Application::SetPlaying(false);
    gCurrent = nullptr;
}

Engine* Engine::current() { return gCurrent; }

Engine& Engine::Current() {
    if (!gCurrent) throw EngineMisuseException("No engine is running");
    return *gCurrent;
}

void Engine::SetRealtimeSource(std::function<double()> source) {
    if (source) realtime_ = std::move(source);
}

template <class F>
void Engine::Guard(F&& f) {
    try {
        f();
    } catch (...) {
        LogException(std::current_exception());
    }
}

// ---- frame -------------------------------------------------------------------------------------

void Engine::Step(float deltaSeconds) {
    if (quitDelivered_) return;
    if (inStep_) throw EngineMisuseException("Engine::Step was called from inside a frame");
    inStep_ = true;
    struct EndStep {
        bool& flag;
        ~EndStep() { flag = false; }
    } endStep{inStep_};

    double realtime = 0.0;
    Guard([&] { realtime = realtime_(); });
    Time::AdvanceFrame(deltaSeconds, realtime);
    DeliverApplicationEvents();
    if (quitDelivered_) return;
    Input::Sample();
    RunPostedWork();
    RunModules(EnginePhase::EarlyFrame);
    RunStarts();
    RunFixedSteps();
    ForEachListed(lists_[UPDATE_SLOT], UINT64_MAX, [](Behaviour* b) { b->Update(); });
    RunRoutinesAfterUpdate();
    ForEachListed(lists_[LATE_UPDATE_SLOT], UINT64_MAX, [](Behaviour* b) { b->LateUpdate(); });
    RunModules(EnginePhase::LateFrame);
    RunEndOfFrameRoutines();
    RunDestruction();
}

void Engine::QueueApplicationPause(bool paused) {
    std::lock_guard lock(eventsMutex_);
    events_.push_back({AppEventKind::Pause, paused});
}

void Engine::QueueApplicationFocus(bool focused) {
    std::lock_guard lock(eventsMutex_);
    events_.push_back({AppEventKind::Focus, focused});
}

void Engine::QueueApplicationQuit() {
    std::lock_guard lock(eventsMutex_);
    events_.push_back({AppEventKind::Quit, true});
}

void Engine::PostToMainThread(std::function<void()> work) {
    if (!work) return;
    std::lock_guard lock(postedMutex_);
    posted_.push_back(std::move(work));
}

void Engine::RunPostedWork() {
    std::deque<std::function<void()>> work;
    {
        std::lock_guard lock(postedMutex_);
        work.swap(posted_);
    }
    for (auto& w : work) Guard(w);
}

// ---- modules -----------------------------------------------------------------------------------

EngineModule& Engine::AddModule(std::type_index type, EnginePhase phase, int rank,
                                std::unique_ptr<EngineModule> module) {
    if (phase != EnginePhase::None)
        for (const auto& m : modules_)
            if (m.phase == phase && m.rank == rank)
                throw EngineMisuseException(fmt::format("Engine modules {} and {} have the same phase and rank {}",
                                                        m.type.name(), type.name(), rank));
    modules_.push_back({type, phase, rank, std::move(module)});
    return *modules_.back().module;
}

void Engine::RunModules(EnginePhase phase) {
    // A module made during this step first runs in the next frame.
    std::vector<const ModuleEntry*> list;
    for (const auto& m : modules_)
        if (m.phase == phase) list.push_back(&m);
    std::sort(list.begin(), list.end(), [](const ModuleEntry* a, const ModuleEntry* b) { return a->rank < b->rank; });
    std::vector<EngineModule*> run;
    for (const ModuleEntry* m : list) run.push_back(m->module.get());
    for (EngineModule* m : run) Guard([&] { m->OnFrame(); });
}

void Engine::Quit() {
    if (quitDelivered_) return;
    if (inStep_) {
        QueueApplicationQuit();
        return;
    }
    DeliverQuit();
}

void Engine::DeliverApplicationEvents() {
    std::deque<AppEvent> events;
    {
        std::lock_guard lock(eventsMutex_);
        events.swap(events_);
    }
    auto eligible = [](Behaviour* b) { return b->awoken_ && !b->destroying_ && b->isActiveAndEnabled(); };
    for (const AppEvent& e : events) {
        if (e.kind == AppEventKind::Quit) {
            DeliverQuit();
            return;
        }
        for (size_t i = 0; i < behaviours_.size(); ++i) {
            Behaviour* b = behaviours_[i];
            if (!eligible(b)) continue;
            if (e.kind == AppEventKind::Pause) {
                Guard([&] { b->OnApplicationPause(e.value); });
            } else {
                Guard([&] { b->OnApplicationFocus(e.value); });
            }
        }
    }
    if (Application::quitRequested()) DeliverQuit();
}

void Engine::DeliverQuit() {
    Application::ClearQuitRequest();
    for (size_t i = 0; i < behaviours_.size(); ++i) {
        Behaviour* b = behaviours_[i];
        if (b->awoken_ && !b->destroying_ && b->isActiveAndEnabled()) Guard([&] { b->OnApplicationQuit(); });
    }
    Guard([] { PlayerPrefs::Save(); });
    quitDelivered_ = true;
    Application::SetPlaying(false);
}

void Engine::RunStarts() {
    // Behaviours added from here on (by a Start among others) start in the next frame.
    ForEachListed(lists_[START_SLOT], nextBehaviourOrder_, [this](Behaviour* b) {
        b->started_ = true;
        SyncLists(b);
        if (b->callbacks_ & detail::BehaviourCallbacks::START) b->Start();
    });
}

// ---- per-callback lists ------------------------------------------------------------------------

namespace {
constexpr auto ORDER_LESS = [](const auto& entry, uint64_t order) { return entry.order < order; };
constexpr auto ORDER_GREATER = [](uint64_t order, const auto& entry) { return order < entry.order; };
}  // namespace

void Engine::SyncLists(Behaviour* b) {
    using Callbacks = detail::BehaviourCallbacks;
    uint8_t want = 0;
    if (!b->destroying_ && !b->dead_ && b->enabled_ && b->owner_->activeInHierarchy_) {
        if (!b->started_) {
            // Start also opens the way to the updates, so it is due for any of the four.
            if (b->awoken_ && b->callbacks_ != 0) want = 1u << START_SLOT;
        } else {
            if (b->callbacks_ & Callbacks::FIXED_UPDATE) want |= 1u << FIXED_UPDATE_SLOT;
            if (b->callbacks_ & Callbacks::UPDATE) want |= 1u << UPDATE_SLOT;
            if (b->callbacks_ & Callbacks::LATE_UPDATE) want |= 1u << LATE_UPDATE_SLOT;
        }
    }
    const uint8_t change = want ^ b->listed_;
    if (change == 0) return;
    b->listed_ = want;
    for (int slot = 0; slot < SLOT_COUNT; ++slot) {
        const uint8_t bit = static_cast<uint8_t>(1u << slot);
        if (!(change & bit)) continue;
        if (want & bit) {
            ListInsert(lists_[slot], b);
        } else {
            ListRemove(lists_[slot], b);
        }
    }
}

void Engine::ListInsert(CallbackList& list, Behaviour* b) {
    auto& v = list.entries;
    const uint64_t order = b->order_;
    if (v.empty() || v.back().order < order) {
        v.push_back({order, b});  // the common case: the newest behaviour
        return;
    }
    auto it = std::lower_bound(v.begin(), v.end(), order, ORDER_LESS);
    if (it != v.end() && it->order == order) {  // its own hole
        it->behaviour = b;
        --list.holes;
        return;
    }
    v.insert(it, {order, b});
    ++list.version;
}

void Engine::ListRemove(CallbackList& list, Behaviour* b) {
    auto& v = list.entries;
    auto it = std::lower_bound(v.begin(), v.end(), b->order_, ORDER_LESS);
    if (it == v.end() || it->behaviour != b) return;
    if (std::next(it) == v.end()) {
        v.pop_back();
    } else {
        it->behaviour = nullptr;
        ++list.holes;
    }
}

void Engine::CompactLists() {
    for (CallbackList& list : lists_) {
        if (list.holes == 0 || list.holes * 8 < list.entries.size()) continue;
        std::erase_if(list.entries, [](const CallbackEntry& e) { return e.behaviour == nullptr; });
        list.holes = 0;
        ++list.version;
    }
}

template <class F>
void Engine::ForEachListed(CallbackList& list, uint64_t beforeOrder, F&& f) {
    // By place in the order added, so that a behaviour that joins the list during the pass is
    // visited when it comes after the current one, as a walk over every behaviour would do.
    auto& v = list.entries;
    for (size_t i = 0; i < v.size();) {
        const CallbackEntry e = v[i];
        if (e.order >= beforeOrder) break;
        if (!e.behaviour) {
            ++i;
            continue;
        }
        const uint64_t version = list.version;
        Guard([&] { f(e.behaviour); });
        if (list.version == version) {
            ++i;
        } else {
            i = static_cast<size_t>(std::upper_bound(v.begin(), v.end(), e.order, ORDER_GREATER) - v.begin());
        }
    }
}

void Engine::RunFixedSteps() {
    const double fixed = Time::fixedDeltaTime();
    fixedAccumulator_ = std::min(fixedAccumulator_ + Time::deltaTime(), MAX_FIXED_CATCH_UP + fixed);
    while (fixedAccumulator_ + 1e-9 >= fixed) {
        fixedAccumulator_ -= fixed;
        ForEachListed(lists_[FIXED_UPDATE_SLOT], UINT64_MAX, [](Behaviour* b) { b->FixedUpdate(); });
    }
}

// ---- objects -----------------------------------------------------------------------------------

SceneObject* Engine::CreateObject(std::string name, SceneObject* parent) {
    if (tearingDown_) throw EngineMisuseException("CreateObject while the engine is tearing down");
    if (parent) {
        parent->CheckAlive("CreateObject under");
        if (parent->engine_ != this) throw EngineMisuseException("CreateObject under an object of another engine");
    }
    std::unique_ptr<SceneObject> o(new SceneObject(*this, std::move(name)));
    SceneObject* raw = o.get();
    raw->parent_ = parent;
    raw->scene_ = parent ? nullptr : activeScene_;
    raw->activeInHierarchy_ = parent ? parent->activeInHierarchy_ : true;
    if (instantiationDepth_ > 0) {
        raw->wakeHeld_ = true;
        heldObjects_.emplace_back(raw);
    }
    (parent ? parent->children_ : activeScene_->roots_).push_back(std::move(o));
    return raw;
}

std::vector<SceneObject*> Engine::rootObjects() const {
    std::vector<SceneObject*> out;
    for (Scene* scene : scenes()) {
        const auto roots = scene->rootObjects();
        out.insert(out.end(), roots.begin(), roots.end());
    }
    return out;
}

// ---- scenes ------------------------------------------------------------------------------------

Scene& Engine::CreateScene(std::string name) {
    if (tearingDown_) throw EngineMisuseException("CreateScene while the engine is tearing down");
    scenes_.push_back(std::unique_ptr<Scene>(new Scene(*this, std::move(name), nextSceneId_++, false)));
    return *scenes_.back();
}

std::vector<Scene*> Engine::scenes() const {
    std::vector<Scene*> out;
    for (const auto& scene : scenes_)
        if (!scene->persistent_) out.push_back(scene.get());
    if (persistentScene_) out.push_back(persistentScene_);
    return out;
}

Scene* Engine::FindScene(std::string_view name) const {
    for (Scene* scene : scenes())
        if (scene->name_ == name) return scene;
    return nullptr;
}

void Engine::CheckSceneArgument(const Scene& scene, const char* operation) const {
    if (scene.engine_ != this) throw EngineMisuseException(fmt::format("{} with a scene of another engine", operation));
    if (!scene.loaded_)
        throw EngineMisuseException(fmt::format("{} with the unloaded scene \"{}\"", operation, scene.name_));
    if (scene.persistent_) throw EngineMisuseException(fmt::format("{} with the persistent scene", operation));
}

void Engine::SetActiveScene(Scene& scene) {
    CheckSceneArgument(scene, "SetActiveScene");
    activeScene_ = &scene;
}

void Engine::UnloadScene(Scene& scene) {
    if (tearingDown_) throw EngineMisuseException("UnloadScene while the engine is tearing down");
    CheckSceneArgument(scene, "UnloadScene");
    if (&scene == activeScene_) {
        Scene* next = nullptr;
        for (const auto& other : scenes_)
            if (other.get() != &scene && !other->persistent_) {
                next = other.get();
                break;
            }
        if (!next) throw EngineMisuseException(fmt::format("UnloadScene: \"{}\" is the only scene", scene.name_));
        activeScene_ = next;
    }
    scene.loaded_ = false;
    for (const auto& root : scene.roots_) RequestDestroy(root.get());
    auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](const auto& p) { return p.get() == &scene; });
    unloadedScenes_.push_back(std::move(*it));
    scenes_.erase(it);
    if (scene.roots_.empty()) FreeUnloadedScenes();
}

void Engine::MoveToScene(SceneObject* root, Scene& scene) {
    if (tearingDown_ || root->scene_ == &scene) return;
    auto& from = root->scene_->roots_;
    auto it = std::find_if(from.begin(), from.end(), [root](const auto& p) { return p.get() == root; });
    std::unique_ptr<SceneObject> self = std::move(*it);
    from.erase(it);
    root->scene_ = &scene;
    scene.roots_.push_back(std::move(self));
}

void Engine::FreeUnloadedScenes() {
    std::erase_if(unloadedScenes_, [](const std::unique_ptr<Scene>& scene) {
        if (!scene->roots_.empty()) return false;
        scene->life_.reset();
        return true;
    });
}

// ---- instantiation -----------------------------------------------------------------------------

InstantiationScope::InstantiationScope() : InstantiationScope(Engine::Current()) {}

InstantiationScope::InstantiationScope(Engine& engine) : engine_(engine) { engine_.BeginInstantiation(); }

InstantiationScope::~InstantiationScope() { engine_.EndInstantiation(); }

void Engine::EndInstantiation() {
    if (--instantiationDepth_ > 0) return;
    // Callbacks may open scopes of their own; those end on their own.
    std::vector<ObjectRef<SceneObject>> held;
    held.swap(heldObjects_);
    for (const auto& ref : held) {
        SceneObject* o = ref.get();
        if (!o || !o->wakeHeld_) continue;
        // Start from the top-most held ancestor, so that parents wake first.
        SceneObject* top = o;
        for (SceneObject* p = o->parent_; p; p = p->parent_)
            if (p->wakeHeld_) top = p;
        ReleaseHeld(top);
    }
}

void Engine::ReleaseHeld(SceneObject* o) {
    if (o->wakeHeld_) {
        o->wakeHeld_ = false;
        std::vector<Behaviour*> list;
        for (const auto& b : o->behaviours_) list.push_back(b.get());
        for (Behaviour* b : list) {
            // A callback may have deactivated it; it then wakes when it becomes active again.
            if (o->destroying_ || !o->activeInHierarchy_) break;
            WakeAndEnable(b);
        }
    }
    for (SceneObject* c : o->children())
        if (c->parent_ == o) ReleaseHeld(c);
}

namespace {
void Walk(SceneObject* o, const std::function<bool(SceneObject*)>& visit, bool& stop) {
    if (stop || !o->activeInHierarchy()) return;
    if (visit(o)) {
        stop = true;
        return;
    }
    for (int i = 0; i < o->childCount() && !stop; ++i) Walk(o->GetChild(i), visit, stop);
}
}  // namespace

SceneObject* Engine::Find(std::string_view name) const {
    SceneObject* found = nullptr;
    bool stop = false;
    for (SceneObject* r : rootObjects()) {
        Walk(
            r, [&](SceneObject* o) { return o->name() == name ? (found = o, true) : false; }, stop);
        if (stop) break;
    }
    return found;
}

SceneObject* Engine::FindWithTag(std::string_view tag) const {
    SceneObject* found = nullptr;
    bool stop = false;
    for (SceneObject* r : rootObjects()) {
        Walk(
            r, [&](SceneObject* o) { return o->tag() == tag ? (found = o, true) : false; }, stop);
        if (stop) break;
    }
    return found;
}

std::vector<SceneObject*> Engine::FindAllWithTag(std::string_view tag) const {
    std::vector<SceneObject*> out;
    bool stop = false;
    for (SceneObject* r : rootObjects())
        Walk(
            r,
            [&](SceneObject* o) {
                if (o->tag() == tag) out.push_back(o);
                return false;
            },
            stop);
    return out;
}

std::vector<std::unique_ptr<SceneObject>>& Engine::SiblingsOf(SceneObject* o) {
    return o->parent_ ? o->parent_->children_ : o->scene_->roots_;
}

void Engine::RegisterBehaviour(Behaviour* b) {
    b->order_ = nextBehaviourOrder_++;
    behaviours_.push_back(b);
}

void Engine::WakeAndEnable(Behaviour* b) {
    if (b->destroying_ || b->owner_->wakeHeld_) return;
    if (!b->awoken_) {
        b->awoken_ = true;
        SyncLists(b);
        Guard([&] { b->Awake(); });
    }
    if (b->enabled_ && !b->enableCalled_ && !b->destroying_ && b->owner_->activeInHierarchy_) {
        b->enableCalled_ = true;
        Guard([&] { b->OnEnable(); });
    }
}

void Engine::Disable(Behaviour* b) {
    if (!b->enableCalled_) return;
    b->enableCalled_ = false;
    Guard([&] { b->OnDisable(); });
}

void Engine::RefreshActivity(SceneObject* o) {
    if (o->destroying_) return;
    const bool active = o->activeSelf_ && (!o->parent_ || o->parent_->activeInHierarchy_);
    if (active == o->activeInHierarchy_) return;
    o->activeInHierarchy_ = active;
    for (const auto& b : o->behaviours_) SyncLists(b.get());
    if (!active) StopRoutinesOf(o);
    std::vector<Behaviour*> list;
    for (const auto& b : o->behaviours_) list.push_back(b.get());
    for (Behaviour* b : list) {
        // A callback may have flipped the object back; act only while the new state holds.
        if (o->activeInHierarchy_ != active) break;
        if (active) {
            WakeAndEnable(b);
        } else {
            Disable(b);
        }
    }
    for (SceneObject* c : o->children())
        if (c->parent_ == o) RefreshActivity(c);
}

void Engine::RequestDestroy(SceneObject* o) {
    if (tearingDown_ || o->destroyPending_ || o->destroying_) return;
    o->destroyPending_ = true;
    pendingObjects_.push_back(o);
    pendingBehaviours_.push_back(nullptr);  // keeps the two lists in request order
}

void Engine::RequestDestroy(Behaviour* b) {
    if (tearingDown_ || b->destroyPending_ || b->destroying_) return;
    b->destroyPending_ = true;
    pendingObjects_.push_back(nullptr);
    pendingBehaviours_.push_back(b);
}

void Engine::RunDestruction() {
    while (!pendingObjects_.empty()) {
        std::vector<SceneObject*> objects;
        std::vector<Behaviour*> behaviours;
        objects.swap(pendingObjects_);
        behaviours.swap(pendingBehaviours_);
        for (size_t i = 0; i < objects.size(); ++i) {
            if (objects[i]) {
                DestroyObjectNow(objects[i], /*unlinkNow=*/false);
            } else {
                DestroyBehaviourNow(behaviours[i]);
            }
        }
    }
    UnlinkDestroyed();
    FreeDead();
    CompactLists();
}

void Engine::UnlinkDestroyed() {
    if (unlinkLater_.empty()) return;
    std::vector<SceneObject*> roots;
    roots.swap(unlinkLater_);
    // One pass over each sibling list that lost objects, so that destroying many siblings costs
    // one compaction, not one shift per object.
    std::vector<std::vector<std::unique_ptr<SceneObject>>*> lists;
    std::unordered_set<const void*> seen;
    std::vector<Scene*> scenesOf;
    scenesOf.reserve(roots.size());
    for (SceneObject* r : roots) {
        scenesOf.push_back(&r->scene());
        auto* list = &SiblingsOf(r);
        if (seen.insert(list).second) lists.push_back(list);
    }
    for (auto* list : lists) {
        auto keep = list->begin();
        for (auto it = list->begin(); it != list->end(); ++it) {
            if ((*it)->unlinkPending_) {
                deadObjects_.push_back(std::move(*it));
            } else {
                if (keep != it) *keep = std::move(*it);
                ++keep;
            }
        }
        list->erase(keep, list->end());
    }
    for (size_t i = 0; i < roots.size(); ++i) {
        roots[i]->unlinkPending_ = false;
        roots[i]->parent_ = nullptr;
        roots[i]->scene_ = scenesOf[i];
    }
}

void Engine::DestroyObjectNow(SceneObject* root, bool unlinkNow) {
    if (root->destroying_) return;
    // Mark the whole subtree before any callback runs, so that no callback can add to it, start
    // routines on it or move objects out of it.
    std::vector<SceneObject*> list;
    bool hasRoutines = false;
    std::function<void(SceneObject*)> collect = [&](SceneObject* o) {
        o->destroying_ = true;
        for (const auto& b : o->behaviours_) {
            b->destroying_ = true;
            SyncLists(b.get());
            hasRoutines = hasRoutines || b->routineCount_ > 0;
        }
        list.push_back(o);
        for (const auto& c : o->children_)
            if (!c->unlinkPending_) collect(c.get());  // one destroyed earlier in this batch is done
    };
    collect(root);
    Scene* const scene = &root->scene();
    auto stopTheirRoutines = [&] {
        if (!hasRoutines) return;
        std::vector<uint64_t> ids;
        for (const auto& [id, s] : routines_)
            if (s->owner->destroying_) ids.push_back(id);
        StopRoutines(ids);
    };
    stopTheirRoutines();

    auto behavioursOf = [](SceneObject* o) {
        std::vector<Behaviour*> bs;
        for (const auto& b : o->behaviours_) bs.push_back(b.get());
        return bs;
    };
    for (SceneObject* o : list) {
        o->activeInHierarchy_ = false;
        for (Behaviour* b : behavioursOf(o)) Disable(b);
    }
    for (SceneObject* o : list)
        for (Behaviour* b : behavioursOf(o))
            if (b->awoken_) Guard([&] { b->OnDestroy(); });
    stopTheirRoutines();  // nothing should be left; never free an owner under a routine

    for (SceneObject* o : list) {
        o->life_.reset();
        for (const auto& b : o->behaviours_) {
            b->dead_ = true;
            b->life_.reset();
        }
    }
    pruneBehaviours_ = true;  // dead entries leave the list in FreeDead, once per batch

    if (!unlinkNow) {
        // Stays in its sibling list, inactive and marked, until the batch ends (UnlinkDestroyed).
        root->unlinkPending_ = true;
        unlinkLater_.push_back(root);
        return;
    }
    auto& sibs = SiblingsOf(root);
    auto it = std::find_if(sibs.begin(), sibs.end(), [root](const auto& p) { return p.get() == root; });
    if (it != sibs.end()) {
        deadObjects_.push_back(std::move(*it));
        sibs.erase(it);
    }
    root->parent_ = nullptr;
    root->scene_ = scene;
}

void Engine::DestroyBehaviourNow(Behaviour* b) {
    if (b->destroying_ || b->owner_->destroying_) return;
    b->destroying_ = true;
    SyncLists(b);
    StopAllRoutines(*b);
    Disable(b);
    if (b->awoken_) Guard([&] { b->OnDestroy(); });
    StopAllRoutines(*b);
    b->dead_ = true;
    b->life_.reset();
    pruneBehaviours_ = true;
    auto& list = b->owner_->behaviours_;
    auto it = std::find_if(list.begin(), list.end(), [b](const auto& p) { return p.get() == b; });
    if (it != list.end()) {
        deadBehaviours_.push_back(std::move(*it));
        list.erase(it);
    }
}

void Engine::FreeDead() {
    // Dead behaviours are skipped by every loop (they are marked destroying) until they leave here.
    if (pruneBehaviours_) {
        std::erase_if(behaviours_, [](Behaviour* b) { return b->dead_; });
        pruneBehaviours_ = false;
    }
    // Destructors may request more destruction; those requests wait for the next frame's end.
    auto objects = std::move(deadObjects_);
    auto behaviours = std::move(deadBehaviours_);
    deadObjects_.clear();
    deadBehaviours_.clear();
    behaviours.clear();
    objects.clear();
    FreeUnloadedScenes();
}

// ---- routines ----------------------------------------------------------------------------------

Engine::RoutineState* Engine::FindRoutine(uint64_t id) const {
    auto it = routines_.find(id);
    return it == routines_.end() ? nullptr : it->second.get();
}

bool Engine::IsRoutineRunning(RoutineHandle handle) const {
    const RoutineState* s = FindRoutine(handle.id());
    return s && !s->stopRequested;
}

RoutineHandle Engine::StartRoutine(Behaviour& owner, Routine routine) { return Launch(owner, std::move(routine), 0); }

RoutineHandle Engine::Launch(Behaviour& owner, Routine routine, uint64_t nestedParent) {
    if (!routine.valid()) return {};
    Routine::Handle h = routine.Release();
    if (tearingDown_ || owner.destroying_) {
        h.destroy();
        Log::Error(fmt::format("Could not start a routine on \"{}\": it is being destroyed", owner.name()));
        return {};
    }
    if (!owner.owner_->activeInHierarchy_) {
        h.destroy();
        Log::Error(fmt::format("Could not start a routine on \"{}\": the object is inactive", owner.name()));
        return {};
    }
    auto state = std::make_unique<RoutineState>();
    state->id = nextRoutineId_++;
    state->handle = h;
    state->owner = &owner;
    state->nestedParent = nestedParent;
    h.promise().engine = this;
    h.promise().id = state->id;
    RoutineState& s = *state;
    routines_.emplace(s.id, std::move(state));
    ++owner.routineCount_;
    const uint64_t id = s.id;
    Resume(s);
    return RoutineHandle(id);
}

void Engine::ClearWait(RoutineState& s) {
    s.wait = WaitKind::None;
    s.condition = nullptr;
}

void Engine::Resume(RoutineState& s) {
    ClearWait(s);
    s.running = true;
    s.handle.resume();  // exceptions are kept by the promise
    s.running = false;
    if (s.handle.done() || s.stopRequested) EndRoutine(s.id);
}

void Engine::EndRoutine(uint64_t id) {
    auto it = routines_.find(id);
    if (it == routines_.end()) return;
    RoutineState& s = *it->second;
    if (s.running) {
        s.stopRequested = true;  // ends when its current step suspends
        return;
    }
    const bool finished = s.handle.done();
    if (finished && s.handle.promise().error) LogException(s.handle.promise().error);
    std::vector<uint64_t> waiters = std::move(s.waiters);
    const Routine::Handle h = s.handle;
    std::unique_ptr<RoutineState> keep = std::move(it->second);
    routines_.erase(it);
    --keep->owner->routineCount_;
    h.destroy();  // may run destructors of the routine's locals
    if (!finished) {
        std::vector<uint64_t> nested;
        for (const auto& [cid, c] : routines_)
            if (c->nestedParent == id) nested.push_back(cid);
        StopRoutines(nested);
    }
    if (tearingDown_) return;
    for (uint64_t w : waiters) {
        RoutineState* ws = FindRoutine(w);
        if (ws && !ws->running && !ws->stopRequested && ws->wait == WaitKind::OtherRoutine && ws->other == id)
            Resume(*ws);
    }
}

void Engine::StopRoutines(const std::vector<uint64_t>& ids) {
    // Mark them all first, so that none of them is resumed by another one ending.
    for (uint64_t id : ids)
        if (RoutineState* s = FindRoutine(id)) s->stopRequested = true;
    for (uint64_t id : ids) EndRoutine(id);
}

void Engine::StopRoutine(Behaviour& owner, RoutineHandle handle) {
    RoutineState* s = FindRoutine(handle.id());
    if (!s || s->owner != &owner) return;
    StopRoutines({handle.id()});
}

void Engine::StopAllRoutines(Behaviour& owner) {
    if (owner.routineCount_ == 0) return;
    std::vector<uint64_t> ids;
    for (const auto& [id, s] : routines_)
        if (s->owner == &owner) ids.push_back(id);
    StopRoutines(ids);
}

void Engine::StopRoutinesOf(const SceneObject* o) {
    if (std::none_of(o->behaviours_.begin(), o->behaviours_.end(), [](const auto& b) { return b->routineCount_ > 0; }))
        return;
    std::vector<uint64_t> ids;
    for (const auto& [id, s] : routines_)
        if (s->owner->owner_ == o) ids.push_back(id);
    StopRoutines(ids);
}

void Engine::RunRoutinesAfterUpdate() {
    const int frame = Time::frameCount();
    const double now = Time::time();
    const double real = Time::realtimeSinceStartup();
    std::vector<uint64_t> ids;
    ids.reserve(routines_.size());
    for (const auto& [id, s] : routines_) ids.push_back(id);
    for (uint64_t id : ids) {
        RoutineState* s = FindRoutine(id);
        if (!s || s->running || s->stopRequested || s->waitFrame >= frame) continue;
        bool resume = false;
        switch (s->wait) {
            case WaitKind::NextFrame:
                resume = true;
                break;
            case WaitKind::ScaledSeconds:
                resume = now + WAIT_EPSILON >= s->target;
                break;
            case WaitKind::RealSeconds:
                resume = real + WAIT_EPSILON >= s->target;
                break;
            case WaitKind::Condition: {
                const std::function<bool()> condition = s->condition;
                try {
                    resume = condition();
                } catch (...) {
                    LogException(std::current_exception());
                    StopRoutines({id});
                    continue;
                }
                s = FindRoutine(id);  // the condition may have stopped it
                if (!s || s->stopRequested) continue;
                break;
            }
            default:
                break;
        }
        if (resume) Resume(*s);
    }
}

void Engine::RunEndOfFrameRoutines() {
    const uint64_t phase = ++endOfFramePhase_;
    std::vector<uint64_t> ids;
    for (const auto& [id, s] : routines_)
        if (s->wait == WaitKind::EndOfFrame) ids.push_back(id);
    for (uint64_t id : ids) {
        RoutineState* s = FindRoutine(id);
        if (s && !s->running && !s->stopRequested && s->wait == WaitKind::EndOfFrame && s->phase < phase) Resume(*s);
    }
}

void Engine::DestroyAllRoutines() {
    // No routine resumes during teardown; frames are destroyed newest first.
    while (!routines_.empty()) {
        auto it = std::prev(routines_.end());
        std::unique_ptr<RoutineState> s = std::move(it->second);
        routines_.erase(it);
        --s->owner->routineCount_;
        s->handle.destroy();
    }
}

}  // namespace engine
