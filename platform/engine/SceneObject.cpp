/*
 * Implements the object tree and the behaviours attached to it, leaving callbacks, routines and
 * destruction to the engine. An object is owned by one sibling list, either its parent's children
 * or its scene's roots, and hierarchy edits move that ownership between or within lists. Changes
 * to activity or enabling update the flags here first and then ask the engine to bring callbacks
 * in line. New behaviours learn their owner through a thread-local slot that AddBehaviour fills
 * around the constructor call.
 */
#include "platform/engine/SceneObject.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>

#include <fmt/format.h>

#include "platform/engine/Engine.h"

namespace engine {

namespace {
// Counting starts at 1, and the atomic increment keeps ids distinct even for objects constructed
// on different threads.
std::atomic<uint64_t> gNextInstanceId{1};
thread_local SceneObject* gPendingOwner = nullptr;
}  // namespace

Object::Object() : instanceId_(gNextInstanceId.fetch_add(1)), life_(std::make_shared<const bool>(true)) {}

// Remembers the slot's earlier value, so nested AddBehaviour calls unwind correctly; the
// destructor restores it even when the behaviour's constructor throws.
detail::PendingOwner::PendingOwner(SceneObject* owner) : previous(gPendingOwner) { gPendingOwner = owner; }
detail::PendingOwner::~PendingOwner() { gPendingOwner = previous; }

// ---- Behaviour ---------------------------------------------------------------------------------

Behaviour::Behaviour() : owner_(gPendingOwner) {
    if (!owner_) throw EngineMisuseException("A behaviour can only be created by SceneObject::AddBehaviour");
    gPendingOwner = nullptr;  // a behaviour built inside this constructor gets no owner by accident
}

Behaviour::~Behaviour() = default;

Transform& Behaviour::transform() const { return owner_->transform(); }
const std::string& Behaviour::name() const { return owner_->name(); }

void Behaviour::enabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    // Comes before the early return, so the engine's per-frame lists follow the flag even when no
    // callback is due.
    owner_->engine_->SyncLists(this);
    // Before Awake, or while the object is inactive, only the flag changes; the callbacks wait for
    // activation.
    if (destroying_ || !awoken_ || !owner_->activeInHierarchy_) return;
    if (value) {
        owner_->engine_->WakeAndEnable(this);
    } else {
        owner_->engine_->Disable(this);
    }
}


RoutineHandle Behaviour::StartRoutine(Routine routine) {
    return owner_->engine_->StartRoutine(*this, std::move(routine));
}
// Passes this behaviour along with the handle so that the engine can ignore a routine owned by
// another one.
void Behaviour::StopRoutine(RoutineHandle handle) { owner_->engine_->StopRoutine(*this, handle); }
void Behaviour::StopAllRoutines() { owner_->engine_->StopAllRoutines(*this); }
bool Behaviour::IsRoutineRunning(RoutineHandle handle) const { return owner_->engine_->IsRoutineRunning(handle); }

// ---- SceneObject -------------------------------------------------------------------------------

SceneObject* SceneObject::Create(std::string name, SceneObject* parent) {
    return Engine::Current().CreateObject(std::move(name), parent);
}

SceneObject::SceneObject(Engine& engine, std::string name)
    : engine_(&engine), name_(std::move(name)), transform_(std::make_unique<Transform>(*this)) {}

SceneObject::~SceneObject() = default;

// Tests destroying_, not destroyPending_: an object whose destruction is merely requested can
// still be moved and given behaviours until the engine starts destroying it.
void SceneObject::CheckAlive(const char* operation) const {
    if (destroying_)
        throw EngineMisuseException(fmt::format("{} on \"{}\", which is being destroyed", operation, name_));
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // activeSelf_ is just this object's own switch. The engine works out activeInHierarchy_, which
    // also depends on the ancestors.
    engine_->RefreshActivity(this);
}

void SceneObject::SetParent(SceneObject* newParent, bool worldPositionStays) {
    CheckAlive("SetParent");
    // Asking for the current parent again changes nothing, so the object does not move to the last
    // place.
    if (newParent == parent_) return;
    if (newParent) {
        newParent->CheckAlive("SetParent");
        if (newParent->engine_ != engine_) throw EngineMisuseException("SetParent across engines");
        // IsChildOf is true for the object itself, so this also rejects making it its own parent.
        if (newParent->IsChildOf(this))
            throw EngineMisuseException(fmt::format("\"{}\" cannot become a child of its own descendant", name_));
    }
    Transform::NoteChange();
    // World values have to be read while the old parent still applies; once parent_ changes, the
    // same local values describe another place.
    const Vector3 worldPos = transform_->position();
    const Quaternion worldRot = transform_->rotation();
    const Vector3 worldScale = transform_->lossyScale();

    // Back at the top level, the object stays in its scene; one that is being unloaded takes
    // no new object, so it goes to the active scene instead.
    Scene* topScene = root()->scene_;
    if (!topScene->isLoaded()) topScene = &engine_->activeScene();
    // SiblingsOf follows the object's current links, so this call must precede the change of
    // parent_ and scene_, and the later call must follow it to get the new list.
    auto& from = engine_->SiblingsOf(this);
    auto it = std::find_if(from.begin(), from.end(), [this](const auto& p) { return p.get() == this; });
    // Ownership is taken out first, so the erase removes an empty pointer instead of destroying
    // the object.
    std::unique_ptr<SceneObject> self = std::move(*it);
    from.erase(it);
    parent_ = newParent;
    scene_ = newParent ? nullptr : topScene;
    engine_->SiblingsOf(this).push_back(std::move(self));

    if (worldPositionStays) {
        transform_->position(worldPos);
        transform_->rotation(worldRot);
        const Vector3 parentScale = newParent ? newParent->transform().lossyScale() : Vector3::one();
        // Local scale is world scale over parent scale: 6 under a parent of 2 gives 3. A parent
        // axis of 0 gives 0 instead of a division by zero.
        auto div = [](float v, float s) { return s == 0.0f ? 0.0f : v / s; };
        transform_->localScale(
            {div(worldScale.x, parentScale.x), div(worldScale.y, parentScale.y), div(worldScale.z, parentScale.z)});
    }
    // Runs last, so callbacks it triggers see the final parent and placement.
    engine_->RefreshActivity(this);
}

SceneObject* SceneObject::GetChild(int index) const {
    if (index < 0 || index >= childCount())
        throw std::out_of_range(fmt::format("Child index {} outside [0, {}) of \"{}\"", index, childCount(), name_));
    return children_[static_cast<size_t>(index)].get();
}

std::vector<SceneObject*> SceneObject::children() const {
    std::vector<SceneObject*> out;
    out.reserve(children_.size());
    for (const auto& c : children_) out.push_back(c.get());
    return out;
}

int SceneObject::siblingIndex() const {
    const auto& sibs = engine_->SiblingsOf(const_cast<SceneObject*>(this));
    for (size_t i = 0; i < sibs.size(); ++i)
        if (sibs[i].get() == this) return static_cast<int>(i);
    return 0;
}

void SceneObject::SetSiblingIndex(int index) {
    auto& sibs = engine_->SiblingsOf(this);
    const int from = siblingIndex();
    // The list holds at least this object, so the upper bound is never below 0.
    const int to = std::clamp(index, 0, static_cast<int>(sibs.size()) - 1);
    if (from == to) return;
    auto self = std::move(sibs[static_cast<size_t>(from)]);
    sibs.erase(sibs.begin() + from);
    // The index counts after the removal, so it is the final position: in A B C D, moving B to 9
    // clamps to 3, leaves A C D, and gives A C D B.
    sibs.insert(sibs.begin() + to, std::move(self));
}

void SceneObject::SetAsLastSibling() { SetSiblingIndex(static_cast<int>(engine_->SiblingsOf(this).size()) - 1); }

// Empty parts are skipped, so "/a//b" means "a/b", and a path with no names gives null. There is
// no backtracking: if two children are called "a" and just the second has a "b", "a/b" is not
// found. Inactive children match too.
SceneObject* SceneObject::Find(std::string_view path) const {
    const SceneObject* at = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty()) continue;
        const SceneObject* next = nullptr;
        for (const auto& c : at->children_)
            if (c->name_ == part) {
                next = c.get();
                break;
            }
        if (!next) return nullptr;
        at = next;
    }
    return at == this ? nullptr : const_cast<SceneObject*>(at);
}

bool SceneObject::IsChildOf(const SceneObject* ancestor) const {
    for (const SceneObject* o = this; o; o = o->parent_)
        if (o == ancestor) return true;
    return false;
}

SceneObject* SceneObject::root() {
    SceneObject* o = this;
    while (o->parent_) o = o->parent_;
    return o;
}

// Goes through the root because scene_ is null on objects that have a parent. The cast is needed
// since root() is not const, though it modifies nothing.
Scene& SceneObject::scene() const { return *const_cast<SceneObject*>(this)->root()->scene_; }

void SceneObject::DontDestroyOnLoad() {
    // Returns quietly here, whereas SetParent and AddBehaviour throw for an object being
    // destroyed.
    if (destroying_) return;
    engine_->MoveToScene(root(), engine_->persistentScene());
}

bool SceneObject::isDontDestroyOnLoad() const { return &scene() == &engine_->persistentScene(); }

void SceneObject::ReplaceTransform(std::unique_ptr<Transform> transform) {
    if (!transform || &transform->sceneObject() != this)
        throw EngineMisuseException("ReplaceTransform needs a transform made for this object");
    transform->localPosition(transform_->localPosition());
    transform->localEulerAngles(transform_->localEulerAngles());
    transform->localScale(transform_->localScale());
    // Frees the old transform, so references obtained earlier from transform() must not be used
    // afterwards.
    transform_ = std::move(transform);
}

void SceneObject::AttachBehaviour(std::unique_ptr<Behaviour> behaviour) {
    Behaviour* b = behaviour.get();
    // Stored before the engine is told, so an Awake run from here already finds the behaviour
    // through GetBehaviour. The raw pointer stays valid when the vector grows, because the vector
    // moves the owning pointers, not the behaviours.
    behaviours_.push_back(std::move(behaviour));
    engine_->RegisterBehaviour(b);
    // On an inactive object nothing is woken here; Awake waits until it first becomes active.
    if (activeInHierarchy_) engine_->WakeAndEnable(b);
}

void Destroy(SceneObject* object) {
    if (object) object->engine().RequestDestroy(object);
}

void Destroy(Behaviour* behaviour) {
    if (behaviour) behaviour->sceneObject().engine().RequestDestroy(behaviour);
}

}  // namespace engine
