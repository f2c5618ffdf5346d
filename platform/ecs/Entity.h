#pragma once
// The framework's entity: a fixed array of component slots (one per component index of its
// context), a creation index, an enabled flag and an owner-tracking reference counter. Entity
// objects are made and reused by their context and never freed while it lives.
#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/ecs/Component.h"
#include "platform/ecs/ContextInfo.h"
#include "platform/ecs/RefCounter.h"

namespace ecs {

class Entity;
template <class TEntity>
class Context;

namespace detail {

// How an entity reports to its context. The context forwards component changes to its groups.
class EntityObserver {
public:
    virtual void OnComponentAdded(Entity& entity, int index, IComponent* component) = 0;
    virtual void OnComponentRemoved(Entity& entity, int index, IComponent* component) = 0;
    virtual void OnComponentReplaced(Entity& entity, int index, IComponent* previous, IComponent* replacement) = 0;
    virtual void OnEntityReleased(Entity& entity) = 0;
    virtual void OnDestroyEntity(Entity& entity) = 0;
    // Frees `instance` unless it is shared or still held by an entity or a pool of the context.
    virtual void DiscardComponent(IComponent* instance) = 0;

protected:
    ~EntityObserver() = default;
};

// What all entities of one context share: description, per-index classes and pools.
struct ContextShared {
    const ContextInfo* info = nullptr;
    std::vector<const std::type_info*> typeInfos;
    std::vector<ComponentPool> pools;
    EntityObserver* observer = nullptr;
};

inline bool SameType(const std::type_info& a, const std::type_info* b) { return &a == b || a == *b; }

}  // namespace detail

class Entity {
public:
    Entity() = default;
    virtual ~Entity();
    Entity(const Entity&) = delete;
    Entity& operator=(const Entity&) = delete;

    // --- Components by index ---------------------------------------------------------------
    // Each takes ownership of `component`. Checks come before any change: an index out of range,
    // a null instance or one of the wrong class, a destroyed entity (EntityIsNotEnabledException)
    // or an index already held (EntityAlreadyHasComponentException) leave the entity as it was,
    // and the instance is discarded (freed unless shared or held elsewhere).
    void AddComponent(int index, IComponent* component);
    // Holds none at `index`: adds `component` (nothing when it is null). Holds p: signals the
    // replacement of p by `component` (a group reports removed, added, updated) and pushes p onto
    // the pool unless `component` is p. Replacing with null removes the component.
    void ReplaceComponent(int index, IComponent* component);
    // Clears `index`, signals the removal with the old instance, pushes it onto the pool.
    void RemoveComponent(int index);
    // Removes every component, in index order, each removal signalled.
    void RemoveAllComponents();

    // The instance at `index`; EntityDoesNotHaveComponentException when there is none (also on
    // a destroyed entity).
    IComponent* GetComponent(int index) const;
    // The same, checking that T is the class registered for `index` (ComponentTypeMismatchException).
    template <class T>
    T* GetComponent(int index) const;
    // The same without the class check, for callers that guarantee T is the class of `index`
    // (the generated accessors, which pass their own constant index and component class). The
    // index range and the presence of the component are still checked.
    template <class T>
    T* GetComponentUnchecked(int index) const;
    bool HasComponent(int index) const;
    bool HasComponents(const std::vector<int>& indices) const;    // all of them (true for none)
    bool HasAnyComponent(const std::vector<int>& indices) const;  // at least one of them
    bool HasAnyComponent() const { return componentCount_ > 0; }
    int componentCount() const { return componentCount_; }
    std::vector<int> GetComponentIndices() const;
    std::vector<IComponent*> GetComponents() const;

    // An instance for `index`: the top of the context's pool for it, else a new one made by the
    // index's type descriptor. The caller fills it and passes it to Add/ReplaceComponent.
    IComponent* CreateComponent(int index);
    template <class T>
    T* CreateComponent(int index);
    ComponentPool& GetComponentPool(int index);

    // The flag setter: no change when HasComponent(index) == value; false removes; true adds the
    // pool's top instance or, when the pool is empty, `sharedInstance`.
    void SetFlag(int index, bool value, IComponent* sharedInstance);

    // Disables the entity, removes its components in index order (observers see isEnabled()
    // false) and lets the context release it. EntityIsNotEnabledException when already destroyed.
    void Destroy();

    // --- State -----------------------------------------------------------------------------
    bool isEnabled() const { return enabled_; }
    int creationIndex() const { return creationIndex_; }
    int totalComponents() const { return totalComponents_; }
    const ContextInfo& contextInfo() const;
    // "Entity_<creationIndex>(Name1, Name2)" with each component's text, in index order.
    std::string ToString() const;
    // The name of `index` from the context's componentNames (the number when there is none).
    std::string ComponentName(int index) const;

    // --- Owner-tracking reference count ----------------------------------------------------
    void Retain(const void* owner);
    void Release(const void* owner);
    int retainCount() const;
    bool IsRetainedBy(const void* owner) const;
    const IEntityRefCounter* refCounter() const {
        return tracked_ ? static_cast<const IEntityRefCounter*>(&tracking_.counter) : refCounter_.get();
    }

    // Stable number of this entity object within its context (0, 1, 2, ... in order of making);
    // groups and collectors index their positions by it.
    std::uint32_t slotIndex() const { return slot_; }

private:
    template <class TEntity>
    friend class Context;
    template <class TEntity>
    friend class Group;

    void InitializeInContext(std::uint32_t slot, int totalComponents, IComponent** slots, detail::ContextShared* shared,
                             std::unique_ptr<IEntityRefCounter> refCounter);
    void Reactivate(int creationIndex);
    void InternalDestroyComponents();
    void RemoveComponentUnchecked(int index);
    void DisposeAll(std::vector<IComponent*>& out);

    [[gnu::always_inline]] bool IndexInRange(int index) const {
        return static_cast<unsigned>(index) < static_cast<unsigned>(totalComponents_);
    }
    void CheckIndex(int index) const;
    // Whether `type` is the class registered for the in-range `index`: a pointer compare, with the
    // full type_info compare out of line for the rare case of duplicate type_info objects.
    [[gnu::always_inline]] bool IsIndexType(int index, const std::type_info& type) const {
        const std::type_info* expected = shared_->typeInfos[static_cast<std::size_t>(index)];
        return &type == expected || SameTypeSlow(type, expected);
    }
    static bool SameTypeSlow(const std::type_info& a, const std::type_info* b);
    void RetainSlow(const void* owner);
    void ReleaseSlow(const void* owner);
    // Slow paths of the component operations: each throws the error of the first failed check,
    // in the order the operation documents, discarding `component` first; it returns when every
    // check passes after all.
    [[gnu::cold, gnu::noinline]] void CheckAdd(int index, IComponent* component);
    [[gnu::cold, gnu::noinline]] void CheckReplace(int index, IComponent* component);
    [[noreturn, gnu::cold, gnu::noinline]] void ThrowRemoveFailure(int index) const;
    [[noreturn, gnu::cold, gnu::noinline]] void ThrowDestroyDisabled() const;
    [[noreturn, gnu::cold, gnu::noinline]] void ThrowIndexOutOfRange(int index) const;
    [[gnu::noinline]] IComponent* CreateNewComponent(int index);
    void Discard(IComponent* component);
    void ReplaceExisting(std::size_t i, IComponent* previous, IComponent* component);
    [[noreturn, gnu::cold, gnu::noinline]] void ThrowDoesNotHave(const char* operation, int index) const;
    [[noreturn, gnu::cold, gnu::noinline]] void ThrowTypedAccessMismatch(int index,
                                                                         const std::type_info& requested) const;

    // Hot fields first: typed access reads the first two, component changes the first line.
    IComponent** components_ = nullptr;  // totalComponents_ slots in the context's slab storage
    int totalComponents_ = 0;
    int componentCount_ = 0;
    detail::ContextShared* shared_ = nullptr;
    bool enabled_ = false;
    bool reusable_ = false;  // on the context's reusable stack
    bool tracked_ = false;   // counts with tracking_ (the standard counter, kept in the entity)
    std::uint32_t slot_ = 0;
    int creationIndex_ = 0;
    std::unique_ptr<IEntityRefCounter> refCounter_;  // any other counter
    union TrackingSlot {
        TrackingSlot() {}
        ~TrackingSlot() {}
        OwnerTrackingRefCounter counter;
    } tracking_;
};

[[gnu::always_inline]] inline void Entity::CheckIndex(int index) const {
    if (!IndexInRange(index)) [[unlikely]]
        ThrowIndexOutOfRange(index);
}

[[gnu::always_inline]] inline bool Entity::HasComponent(int index) const {
    CheckIndex(index);
    return components_[static_cast<std::size_t>(index)] != nullptr;
}

[[gnu::always_inline]] inline IComponent* Entity::GetComponent(int index) const {
    CheckIndex(index);
    IComponent* c = components_[static_cast<std::size_t>(index)];
    if (c == nullptr) [[unlikely]]
        ThrowDoesNotHave("get", index);
    return c;
}

[[gnu::always_inline]] inline IComponent* Entity::CreateComponent(int index) {
    CheckIndex(index);
    if (IComponent* pooled = shared_->pools[static_cast<std::size_t>(index)].Pop()) return pooled;
    return CreateNewComponent(index);
}

inline void Entity::AddComponent(int index, IComponent* component) {
    // One combined test on the hot path; the cold path sorts out which check failed.
    if (!IndexInRange(index) || component == nullptr || !enabled_ ||
        components_[static_cast<std::size_t>(index)] != nullptr || !IsIndexType(index, typeid(*component))) [[unlikely]]
        CheckAdd(index, component);
    components_[static_cast<std::size_t>(index)] = component;
    ++componentCount_;
    shared_->observer->OnComponentAdded(*this, index, component);
}

inline void Entity::ReplaceComponent(int index, IComponent* component) {
    if (!IndexInRange(index) || !enabled_ || (component != nullptr && !IsIndexType(index, typeid(*component))))
        [[unlikely]]
        CheckReplace(index, component);
    const auto i = static_cast<std::size_t>(index);
    IComponent* previous = components_[i];
    if (previous != nullptr && component != nullptr) [[likely]] {
        ReplaceExisting(i, previous, component);
    } else if (previous == nullptr) {
        if (component != nullptr) AddComponent(index, component);
    } else {
        RemoveComponentUnchecked(index);
    }
}

inline void Entity::RemoveComponent(int index) {
    if (!IndexInRange(index) || !enabled_ || components_[static_cast<std::size_t>(index)] == nullptr) [[unlikely]]
        ThrowRemoveFailure(index);
    RemoveComponentUnchecked(index);
}

inline void Entity::Destroy() {
    if (!enabled_) [[unlikely]]
        ThrowDestroyDisabled();
    shared_->observer->OnDestroyEntity(*this);
}

inline void Entity::Reactivate(int creationIndex) {
    creationIndex_ = creationIndex;
    enabled_ = true;
    reusable_ = false;
}

inline void Entity::Retain(const void* owner) {
    if (tracked_) [[likely]]
        tracking_.counter.Retain(owner);
    else
        RetainSlow(owner);
}

inline void Entity::Release(const void* owner) {
    if (tracked_) [[likely]] {
        tracking_.counter.Release(owner);
        if (tracking_.counter.retainCount() == 0) shared_->observer->OnEntityReleased(*this);
    } else {
        ReleaseSlow(owner);
    }
}

template <class T>
[[gnu::always_inline]] inline T* Entity::GetComponent(int index) const {
    IComponent* c = GetComponent(index);
    if (!IsIndexType(index, typeid(T))) [[unlikely]]
        ThrowTypedAccessMismatch(index, typeid(T));
    return static_cast<T*>(c);
}

template <class T>
[[gnu::always_inline]] inline T* Entity::GetComponentUnchecked(int index) const {
    return static_cast<T*>(GetComponent(index));
}

template <class T>
[[gnu::always_inline]] inline T* Entity::CreateComponent(int index) {
    CheckIndex(index);
    if (!IsIndexType(index, typeid(T))) [[unlikely]]
        ThrowTypedAccessMismatch(index, typeid(T));
    if (IComponent* pooled = shared_->pools[static_cast<std::size_t>(index)].Pop()) return static_cast<T*>(pooled);
    return static_cast<T*>(CreateNewComponent(index));
}

}  // namespace ecs
