#pragma once
// The framework's entity: a creation index, an enabled flag, an owner-tracking reference counter
// and one presence bit per component index of its context. The instances it holds live in the
// context's per-index storage (ComponentStorage.h), found through its slot number. Entity objects
// are made and reused by their context and never freed while it lives.
#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/ecs/Component.h"
#include "platform/ecs/ComponentStorage.h"
#include "platform/ecs/ContextInfo.h"
#include "platform/ecs/RefCounter.h"

namespace ecs {

class Entity;
template <class TEntity>
class Context;
template <class TEntity>
class Collector;

namespace detail {

// How an entity reports to its context. The context forwards component changes to its groups.
class EntityObserver {
public:
    virtual void OnComponentAdded(Entity& entity, int index, IComponent* component) = 0;
    virtual void OnComponentRemoved(Entity& entity, int index, IComponent* component) = 0;
    // Puts `component` in place of `held` (the entity's instance at `index`), signals the
    // replacement, and pushes the previous instance onto its pool unless it is `component`.
    virtual void ReplaceHeld(Entity& entity, int index, IComponent*& held, IComponent* component) = 0;
    virtual void OnEntityReleased(Entity& entity) = 0;
    virtual void OnDestroyEntity(Entity& entity) = 0;
    // Frees `instance` unless it is shared or still held by an entity or a pool of the context.
    virtual void DiscardComponent(IComponent* instance) = 0;

protected:
    ~EntityObserver() = default;
};

// What all entities of one context share: description, per-index classes, pools, the chunks the
// instances are made in and the columns that give each entity object's instance per index.
struct ContextShared {
    const ContextInfo* info = nullptr;
    int totalComponents = 0;
    std::vector<const std::type_info*> typeInfos;
    std::vector<ComponentPool> pools;
    std::vector<InstanceChunks> instances;
    std::vector<ComponentColumn> columns;
    EntityObserver* observer = nullptr;
};

// What an entity outside any context sees: no components at all.
ContextShared* NoContext();

inline bool SameType(const std::type_info& a, const std::type_info* b) { return &a == b || a == *b; }

}  // namespace detail

class Entity {
public:
    Entity() = default;
    ~Entity();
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
    bool HasComponents(const std::vector<int>& indices) const;  // all of them (true for none)
    bool HasAnyComponent(const std::vector<int>& indices) const;  // at least one of them
    bool HasAnyComponent() const { return componentCount_ > 0; }
    int componentCount() const { return componentCount_; }
    std::vector<int> GetComponentIndices() const;
    std::vector<IComponent*> GetComponents() const;

    // An instance for `index`: the top of the context's pool for it, else a new one. The typed
    // form makes it in the context's storage for the index; the untyped form through the index's
    // type descriptor. The caller fills it and passes it to Add/ReplaceComponent.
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
    int totalComponents() const { return shared_->totalComponents; }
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
        return tracked_ ? static_cast<const IEntityRefCounter*>(&ref_.counter) : ref_.other.get();
    }

    // Stable number of this entity object within its context (0, 1, 2, ... in order of making);
    // groups and collectors index their positions by it, the context's columns its instances.
    std::uint32_t slotIndex() const { return slot_; }

private:
    template <class TEntity>
    friend class Context;
    template <class TEntity>
    friend class Group;
    template <class TEntity>
    friend class Collector;

    // Retain by a holder whose own list shows that it does not hold the entity yet.
    void RetainNew(const void* owner) {
        if (tracked_) [[likely]]
            ref_.counter.RetainNew(owner);
        else
            RetainSlow(owner);
    }

    // Presence bits kept inside the entity for contexts of up to this many components.
    static constexpr int INLINE_BITS = 192;

    void InitializeInContext(std::uint32_t slot, detail::ContextShared* shared,
                             std::unique_ptr<IEntityRefCounter> refCounter);
    void Reactivate(int creationIndex);
    void InternalDestroyComponents();
    void RemoveComponentUnchecked(int index);

    [[gnu::always_inline]] bool IndexInRange(int index) const {
        return static_cast<unsigned>(index) < static_cast<unsigned>(shared_->totalComponents);
    }
    [[gnu::always_inline]] const std::uint64_t* Words() const {
        return shared_->totalComponents <= INLINE_BITS ? bits_.words : bits_.heap;
    }
    [[gnu::always_inline]] std::uint64_t* Words() {
        return shared_->totalComponents <= INLINE_BITS ? bits_.words : bits_.heap;
    }
    int WordCount() const { return (shared_->totalComponents + 63) / 64; }
    // Whether the in-range `index` is held.
    [[gnu::always_inline]] bool TestBit(int index) const {
        return (Words()[static_cast<unsigned>(index) >> 6] >> (static_cast<unsigned>(index) & 63u)) & 1u;
    }
    void SetBit(int index) { Words()[static_cast<unsigned>(index) >> 6] |= std::uint64_t{1} << (index & 63); }
    void ClearBit(int index) { Words()[static_cast<unsigned>(index) >> 6] &= ~(std::uint64_t{1} << (index & 63)); }
    // The instance held at the in-range, held `index`.
    [[gnu::always_inline]] IComponent* Held(int index) const {
        return shared_->columns[static_cast<std::size_t>(index)].Get(slot_);
    }
    // Calls f(index) for each index held when the call reaches its word, in index order; an
    // index given up meanwhile is skipped, and the walk ends once no component is left.
    template <class F>
    void ForEachHeldIndex(F&& f) const {
        const int words = WordCount();
        for (int w = 0; w < words && componentCount_ > 0; ++w) {
            std::uint64_t word = Words()[w];
            while (word != 0) {
                const int index = w * 64 + __builtin_ctzll(word);
                word &= word - 1;
                if (TestBit(index)) f(index);
            }
        }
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
    [[noreturn, gnu::cold, gnu::noinline]] void ThrowDoesNotHave(const char* operation, int index) const;
    [[noreturn, gnu::cold, gnu::noinline]] void ThrowTypedAccessMismatch(int index,
                                                                         const std::type_info& requested) const;

    // Hot fields first: typed access and component changes read the first line.
    detail::ContextShared* shared_ = detail::NoContext();
    union PresenceBits {
        std::uint64_t words[INLINE_BITS / 64];
        std::uint64_t* heap;  // contexts of more than INLINE_BITS components
    } bits_{};
    int componentCount_ = 0;
    std::uint32_t slot_ = 0;
    int creationIndex_ = 0;
    bool enabled_ = false;
    bool reusable_ = false;  // on the context's reusable stack
    bool tracked_ = false;  // ref_ holds the standard counter, else the given one
    union RefSlot {
        RefSlot() : other() {}
        ~RefSlot() {}
        std::unique_ptr<IEntityRefCounter> other;  // a counter of another class, or none
        OwnerTrackingRefCounter counter;
    } ref_;
};

[[gnu::always_inline]] inline void Entity::CheckIndex(int index) const {
    if (!IndexInRange(index)) [[unlikely]]
        ThrowIndexOutOfRange(index);
}

[[gnu::always_inline]] inline bool Entity::HasComponent(int index) const {
    CheckIndex(index);
    return TestBit(index);
}

[[gnu::always_inline]] inline IComponent* Entity::GetComponent(int index) const {
    CheckIndex(index);
    if (!TestBit(index)) [[unlikely]]
        ThrowDoesNotHave("get", index);
    return Held(index);
}

[[gnu::always_inline]] inline IComponent* Entity::CreateComponent(int index) {
    CheckIndex(index);
    if (IComponent* pooled = shared_->pools[static_cast<std::size_t>(index)].Pop()) return pooled;
    return CreateNewComponent(index);
}

inline void Entity::AddComponent(int index, IComponent* component) {
    // One combined test on the hot path; the cold path sorts out which check failed.
    if (!IndexInRange(index) || component == nullptr || !enabled_ || TestBit(index) ||
        !IsIndexType(index, typeid(*component))) [[unlikely]]
        CheckAdd(index, component);
    shared_->columns[static_cast<std::size_t>(index)].Ensure(slot_) = component;
    SetBit(index);
    ++componentCount_;
    shared_->observer->OnComponentAdded(*this, index, component);
}

[[gnu::always_inline]] inline void Entity::ReplaceComponent(int index, IComponent* component) {
    if (!IndexInRange(index) || !enabled_ || (component != nullptr && !IsIndexType(index, typeid(*component))))
        [[unlikely]]
        CheckReplace(index, component);
    const auto i = static_cast<std::size_t>(index);
    if (TestBit(index)) [[likely]] {
        if (component != nullptr) [[likely]]
            shared_->observer->ReplaceHeld(*this, index, shared_->columns[i].At(slot_), component);
        else
            RemoveComponentUnchecked(index);
    } else if (component != nullptr) {
        AddComponent(index, component);
    }
}

inline void Entity::RemoveComponent(int index) {
    if (!IndexInRange(index) || !enabled_ || !TestBit(index)) [[unlikely]]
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
        ref_.counter.Retain(owner);
    else
        RetainSlow(owner);
}

inline void Entity::Release(const void* owner) {
    if (tracked_) [[likely]] {
        ref_.counter.Release(owner);
        if (ref_.counter.retainCount() == 0) shared_->observer->OnEntityReleased(*this);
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
    return shared_->instances[static_cast<std::size_t>(index)].template Make<T>();
}

}  // namespace ecs
