#pragma once
// Scene objects and their behaviours.
//
// A SceneObject has a name, a tag, an active flag, a parent and ordered children, a Transform and
// an ordered list of behaviours; a top-level object belongs to a scene (Scene.h), a child to its
// top-level ancestor's. The engine owns every object: create them with
// SceneObject::Create (or Engine::CreateObject) and end them with Destroy. Destruction takes
// effect at the end of the frame; the object (with its children) then runs OnDisable and
// OnDestroy and is freed. Keep ObjectRef<SceneObject> / ObjectRef<T> across frames, not raw
// pointers.
//
// Behaviour callbacks (override the ones you need):
//   Awake            once, inside AddBehaviour when the object is active in the hierarchy, else
//                    when it first becomes active; for objects built inside an InstantiationScope
//                    (Engine.h), when the outermost scope ends
//   OnEnable         after Awake, and whenever the behaviour becomes enabled and active
//   OnDisable        whenever it stops being enabled and active (also before OnDestroy)
//   Start            once, at the start phase of the first frame in which it is enabled and
//                    active, before its first Update
//   FixedUpdate, Update, LateUpdate    each frame (see Engine.h for the order), once started
//   OnApplicationPause(bool), OnApplicationFocus(bool), OnApplicationQuit
//   OnDestroy        when destroyed (only if Awake ran)
// Activation callbacks run pre-order, parent first, behaviours in the order they were added.
// An exception that escapes a callback is logged (Log::Exception) and the frame goes on.
// All of this is main-thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/EngineErrors.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Transform.h"

namespace engine {

class Engine;
class Scene;
class SceneObject;

namespace detail {
struct BehaviourCallbacks;
}

class Behaviour : public Object {
public:
    ~Behaviour() override;

    SceneObject& sceneObject() const { return *owner_; }
    Transform& transform() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    // Enabling or disabling runs OnEnable / OnDisable when the object is active in the hierarchy.
    void enabled(bool value);
    bool isActiveAndEnabled() const;  // defined below SceneObject
    // Destroy was requested and the end of the frame has not come yet.
    bool isDestroyPending() const { return destroyPending_; }

    // Starts a routine owned by this behaviour and runs its first step now. Refused, with an
    // error logged and an empty handle, when the object is inactive in the hierarchy, the
    // behaviour is being destroyed or the engine is tearing down.
    RoutineHandle StartRoutine(Routine routine);
    // Stops a routine of this behaviour; a handle of another behaviour's routine, an empty handle
    // or one that has ended does nothing. Safe from inside the routine itself.
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();
    bool IsRoutineRunning(RoutineHandle handle) const;

    // Shortcuts to the object's behaviours.
    template <class T>
    T* GetBehaviour() const;
    template <class T>
    std::vector<T*> GetBehaviours() const;

protected:
    // Behaviours are made only by SceneObject::AddBehaviour, which sets the owner first, so
    // sceneObject() is usable inside a derived constructor.
    Behaviour();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnDestroy() {}

private:
    friend class Engine;
    friend class SceneObject;
    friend struct detail::BehaviourCallbacks;

    SceneObject* owner_;
    uint64_t order_ = 0;  // place in the order behaviours were added (the engine numbers them)
    uint32_t routineCount_ = 0;  // routines of this behaviour that have not ended
    uint8_t callbacks_ = 0;  // the per-frame callbacks its class overrides (detail::BehaviourCallbacks)
    uint8_t listed_ = 0;  // the engine's per-frame lists it is in now
    bool enabled_ = true;
    bool awoken_ = false;
    bool enableCalled_ = false;  // OnEnable ran without a matching OnDisable yet
    bool started_ = false;
    bool destroyPending_ = false;
    bool destroying_ = false;  // its destruction callbacks are running or done
    bool dead_ = false;  // callbacks done, about to be freed
};

class SceneObject : public Object {
public:
    // A new active object at the top level of the current engine's active scene (or under
    // `parent`). Throws EngineMisuseException when there is no engine.
    static SceneObject* Create(std::string name, SceneObject* parent = nullptr);

    ~SceneObject() override;

    Engine& engine() const { return *engine_; }
    // The scene of the top-level ancestor.
    Scene& scene() const;
    const std::string& name() const { return name_; }
    void name(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void tag(std::string t) { tag_ = std::move(t); }
    bool CompareTag(std::string_view t) const { return tag_ == t; }
    // The rendering layer (LayerMask names them), 0 ("Default") when created.
    int layer() const { return layer_; }
    void layer(int l) { layer_ = l; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Runs OnEnable / OnDisable (and Awake on first activation) over the objects whose activity
    // in the hierarchy changes, pre-order. Becoming inactive stops their behaviours' routines.
    void SetActive(bool active);

    // ---- hierarchy -----------------------------------------------------------------------------
    SceneObject* parent() const { return parent_; }
    // Moves the object under `newParent` (null: the top level of its current scene), as the last
    // child; under a parent it joins that parent's scene. With
    // `worldPositionStays` the world position, rotation and scale are kept. Making an object its
    // own ancestor throws EngineMisuseException.
    void SetParent(SceneObject* newParent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    // Throws std::out_of_range for an index outside [0, childCount).
    SceneObject* GetChild(int index) const;
    std::vector<SceneObject*> children() const;
    int siblingIndex() const;
    int GetSiblingIndex() const { return siblingIndex(); }
    // Clamped to the sibling range.
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // The descendant at a "/"-separated path of child names (first match at each level), or null.
    SceneObject* Find(std::string_view path) const;
    bool IsChildOf(const SceneObject* ancestor) const;  // true for itself as well
    SceneObject* root();

    Transform& transform() const { return *transform_; }

    // ---- behaviours ----------------------------------------------------------------------------
    // Adds a behaviour of type T built from `args`; Awake and OnEnable run inside the call when
    // the object is active in the hierarchy and not held by an InstantiationScope. Throws
    // EngineMisuseException while the object is being destroyed.
    template <class T, class... Args>
    T* AddBehaviour(Args&&... args);
    // The first behaviour, in the order they were added, that is a T (a class or an interface).
    template <class T>
    T* GetBehaviour() const;
    template <class T>
    std::vector<T*> GetBehaviours() const;
    // This object first, then its descendants pre-order; inactive objects only when asked.
    template <class T>
    T* GetBehaviourInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetBehavioursInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetBehaviourInParent() const;
    const std::vector<std::unique_ptr<Behaviour>>& behaviours() const { return behaviours_; }
    // A behaviour that speaks for this object to the code above the engine (the entity link of a
    // view), kept here so that hit tests reach it without a search by type. It sets and clears it.
    Behaviour* linkBehaviour() const { return linkBehaviour_; }
    void linkBehaviour(Behaviour* behaviour) { linkBehaviour_ = behaviour; }

    // ---- life ----------------------------------------------------------------------------------
    // Moves this object's top-level ancestor to the engine's persistent scene, which is never
    // unloaded. Nothing happens while the object is being destroyed.
    void DontDestroyOnLoad();
    // In the persistent scene.
    bool isDontDestroyOnLoad() const;
    // Destroy was requested on this object (not counting ancestors) and the frame has not ended.
    bool isDestroyPending() const { return destroyPending_; }
    // Inside the engine's destruction of this object (its callbacks are running).
    bool isBeingDestroyed() const { return destroying_; }

    // Replaces the transform by a specialised one (for example a UI rect), keeping the local values.
    void ReplaceTransform(std::unique_ptr<Transform> transform);

private:
    friend class Engine;
    friend class Behaviour;
    friend class Transform;

    SceneObject(Engine& engine, std::string name);
    void AttachBehaviour(std::unique_ptr<Behaviour> behaviour);
    void CheckAlive(const char* operation) const;
    template <class T, class Out>
    void CollectInChildren(Out& out, bool includeInactive, bool firstOnly) const;

    Engine* engine_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool wakeHeld_ = false;  // built inside an instantiation scope that has not ended
    bool destroyPending_ = false;
    bool destroying_ = false;
    bool unlinkPending_ = false;  // destroyed; leaves its sibling list when the batch ends
    Scene* scene_ = nullptr;  // top-level objects only
    SceneObject* parent_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::unique_ptr<Transform> transform_;
    std::vector<std::unique_ptr<Behaviour>> behaviours_;
    Behaviour* linkBehaviour_ = nullptr;
};

// Requests destruction at the end of the frame; null and repeated requests are ignored.
void Destroy(SceneObject* object);
void Destroy(Behaviour* behaviour);
inline void DontDestroyOnLoad(SceneObject* object) {
    if (object) object->DontDestroyOnLoad();
}

namespace detail {
// Which of the per-frame callbacks (Start, FixedUpdate, Update, LateUpdate) a behaviour class
// overrides, found from the type at AddBehaviour: a callback that only Behaviour declares names a
// `void (Behaviour::*)()`; one declared by the class or a base between is another member or not
// accessible here. The engine's frame visits a behaviour only for the callbacks it has.
struct BehaviourCallbacks {
    static constexpr uint8_t START = 1, FIXED_UPDATE = 2, UPDATE = 4, LATE_UPDATE = 8;

    template <class T>
    static constexpr uint8_t Of() {
        uint8_t bits = 0;
        if constexpr (!InheritsStart<T>()) bits |= START;
        if constexpr (!InheritsFixedUpdate<T>()) bits |= FIXED_UPDATE;
        if constexpr (!InheritsUpdate<T>()) bits |= UPDATE;
        if constexpr (!InheritsLateUpdate<T>()) bits |= LATE_UPDATE;
        return bits;
    }
    static void Set(Behaviour& behaviour, uint8_t bits) { behaviour.callbacks_ = bits; }

private:
    using Callback = void (Behaviour::*)();
    template <class T>
    static constexpr bool InheritsStart() {
        if constexpr (requires { &T::Start; })
            return std::is_same_v<decltype(&T::Start), Callback>;
        else
            return false;
    }
    template <class T>
    static constexpr bool InheritsFixedUpdate() {
        if constexpr (requires { &T::FixedUpdate; })
            return std::is_same_v<decltype(&T::FixedUpdate), Callback>;
        else
            return false;
    }
    template <class T>
    static constexpr bool InheritsUpdate() {
        if constexpr (requires { &T::Update; })
            return std::is_same_v<decltype(&T::Update), Callback>;
        else
            return false;
    }
    template <class T>
    static constexpr bool InheritsLateUpdate() {
        if constexpr (requires { &T::LateUpdate; })
            return std::is_same_v<decltype(&T::LateUpdate), Callback>;
        else
            return false;
    }
};

// The owner handed to the Behaviour constructor by AddBehaviour.
struct PendingOwner {
    explicit PendingOwner(SceneObject* owner);
    ~PendingOwner();
    PendingOwner(const PendingOwner&) = delete;
    PendingOwner& operator=(const PendingOwner&) = delete;
    SceneObject* previous;
};
}  // namespace detail

// ---- templates ---------------------------------------------------------------------------------

template <class T, class... Args>
T* SceneObject::AddBehaviour(Args&&... args) {
    static_assert(std::is_base_of_v<Behaviour, T>, "AddBehaviour needs a Behaviour type");
    CheckAlive("AddBehaviour");
    std::unique_ptr<T> created;
    {
        detail::PendingOwner scope(this);
        created = std::make_unique<T>(std::forward<Args>(args)...);
    }
    T* raw = created.get();
    detail::BehaviourCallbacks::Set(*raw, detail::BehaviourCallbacks::Of<T>());
    AttachBehaviour(std::move(created));
    return raw;
}

template <class T>
T* SceneObject::GetBehaviour() const {
    for (const auto& b : behaviours_)
        if (!b->dead_)
            if (T* t = dynamic_cast<T*>(b.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetBehaviours() const {
    std::vector<T*> out;
    for (const auto& b : behaviours_)
        if (!b->dead_)
            if (T* t = dynamic_cast<T*>(b.get())) out.push_back(t);
    return out;
}

template <class T, class Out>
void SceneObject::CollectInChildren(Out& out, bool includeInactive, bool firstOnly) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& b : behaviours_) {
        if (b->dead_) continue;
        if (T* t = dynamic_cast<T*>(b.get())) {
            out.push_back(t);
            if (firstOnly) return;
        }
    }
    for (const auto& c : children_) {
        c->CollectInChildren<T>(out, includeInactive, firstOnly);
        if (firstOnly && !out.empty()) return;
    }
}

template <class T>
T* SceneObject::GetBehaviourInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive, true);
    return out.empty() ? nullptr : out.front();
}

template <class T>
std::vector<T*> SceneObject::GetBehavioursInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive, false);
    return out;
}

template <class T>
T* SceneObject::GetBehaviourInParent() const {
    for (const SceneObject* o = this; o; o = o->parent_)
        if (T* t = o->GetBehaviour<T>()) return t;
    return nullptr;
}

inline bool Behaviour::isActiveAndEnabled() const { return enabled_ && !dead_ && owner_->activeInHierarchy_; }

template <class T>
T* Behaviour::GetBehaviour() const {
    return owner_->GetBehaviour<T>();
}

template <class T>
std::vector<T*> Behaviour::GetBehaviours() const {
    return owner_->GetBehaviours<T>();
}

}  // namespace engine
