/*
 * Implements the slower half of an entity: setup, teardown, error paths, removal and the text
 * form, while the inline operations in the header handle the common case. An inline operation
 * makes one combined test and calls in here when it fails, so the checks are repeated one by one
 * to find the error to throw. Bits and counts live in the entity, but instances, pools and the
 * observer are reached through shared_, indexed by component index and slot_. InitializeInContext
 * therefore has to run before any component can be held.
 */
#include "platform/ecs/Entity.h"

#include <exception>
#include <new>

#include <fmt/format.h>

#include "platform/ecs/EcsErrors.h"

namespace ecs {

namespace detail {
// All entities outside a context share this one object. Its totalComponents is 0, so CheckIndex
// rejects every index before the empty columns or the null observer are reached.
ContextShared* NoContext() {
    static const ContextInfo info;
    static ContextShared none = [] {
        ContextShared made;
        made.info = &info;
        return made;
    }();
    return &none;
}
}  // namespace detail

Entity::~Entity() {
    // A union destroys none of its members itself, so tracked_ must tell which one is alive.
    if (tracked_)
        ref_.counter.~OwnerTrackingRefCounter();
    else
        ref_.other.~unique_ptr();
    // Reads totalComponents through shared_, so the shared data must outlive the entity.
    if (shared_->totalComponents > INLINE_BITS) delete[] bits_.heap;
}

void Entity::InitializeInContext(std::uint32_t slot, detail::ContextShared* shared,
                                 std::unique_ptr<IEntityRefCounter> refCounter) {
    slot_ = slot;
    shared_ = shared;
    // The trailing () zeroes the words, so no component starts out present. 200 components take
    // (200 + 63) / 64 = 4 words on the heap; 192 still fit the three inline ones.
    if (shared_->totalComponents > INLINE_BITS) bits_.heap = new std::uint64_t[static_cast<std::size_t>(WordCount())]();
    // The standard counter lives inside the entity, beside what component changes touch; a
    // counter of another class is kept as given.
    const IEntityRefCounter* given = refCounter.get();
    // An exact class match: a counter derived from OwnerTrackingRefCounter goes to the other
    // branch and keeps its overrides. On a match only the class of the given counter matters; the
    // object itself is freed on return.
    if (given != nullptr && typeid(*given) == typeid(OwnerTrackingRefCounter)) {
        // The empty unique_ptr has to end its life before the counter is built in the same
        // storage.
        ref_.other.~unique_ptr();
        new (&ref_.counter) OwnerTrackingRefCounter(*this);
        tracked_ = true;
    } else {
        ref_.other = std::move(refCounter);
    }
}

const ContextInfo& Entity::contextInfo() const { return *shared_->info; }

std::string Entity::ComponentName(int index) const {
    const auto* names = shared_->info->componentNames;
    // Falls back to the number for short name lists too: with 3 names, index 5 gives "5".
    if (names && index >= 0 && static_cast<std::size_t>(index) < names->size())
        return (*names)[static_cast<std::size_t>(index)];
    return std::to_string(index);
}

void Entity::ThrowIndexOutOfRange(int index) const {
    throw ComponentIndexOutOfRangeException(index, totalComponents(), contextInfo().name);
}

void Entity::Discard(IComponent* component) {
    if (component != nullptr && shared_->observer != nullptr) shared_->observer->DiscardComponent(component);
}

void Entity::ThrowDoesNotHave(const char* operation, int index) const {
    throw EntityDoesNotHaveComponentException(operation, index, ComponentName(index), ToString());
}

void Entity::ThrowTypedAccessMismatch(int index, const std::type_info& requested) const {
    const std::type_info* expected = shared_->typeInfos[static_cast<std::size_t>(index)];
    throw ComponentTypeMismatchException(index, ComponentName(index), expected->name(), requested.name());
}

bool Entity::SameTypeSlow(const std::type_info& a, const std::type_info* b) { return a == *b; }

void Entity::CheckAdd(int index, IComponent* component) {
    try {
        CheckIndex(index);
        // Must precede the class check, since typeid on a dereferenced null pointer throws
        // std::bad_typeid.
        if (component == nullptr) throw NullComponentException("add", index, ComponentName(index), ToString());
        if (!IsIndexType(index, typeid(*component)))
            throw ComponentTypeMismatchException(index, ComponentName(index),
                                                 shared_->typeInfos[static_cast<std::size_t>(index)]->name(),
                                                 typeid(*component).name());
        if (!enabled_) throw EntityIsNotEnabledException("add", ComponentName(index), ToString());
        if (TestBit(index)) throw EntityAlreadyHasComponentException(index, ComponentName(index), ToString());
    } catch (...) {
        // The message is already built by now, so discarding the instance cannot affect it.
        Discard(component);
        throw;
    }
}

void Entity::CheckReplace(int index, IComponent* component) {
    try {
        CheckIndex(index);
        // Null passes here because replacing with null means removal, and presence is not tested
        // because both cases are valid.
        if (component != nullptr && !IsIndexType(index, typeid(*component)))
            throw ComponentTypeMismatchException(index, ComponentName(index),
                                                 shared_->typeInfos[static_cast<std::size_t>(index)]->name(),
                                                 typeid(*component).name());
        if (!enabled_) throw EntityIsNotEnabledException("replace", ComponentName(index), ToString());
    } catch (...) {
        Discard(component);
        throw;
    }
}

void Entity::ThrowRemoveFailure(int index) const {
    CheckIndex(index);
    if (!enabled_) throw EntityIsNotEnabledException("remove", ComponentName(index), ToString());
    // Throws without a test: the caller saw one of three checks fail, and the other two have just
    // passed.
    ThrowDoesNotHave("remove", index);
}

void Entity::RemoveComponentUnchecked(int index) {
    const auto i = static_cast<std::size_t>(index);
    IComponent*& held = shared_->columns[i].At(slot_);
    IComponent* previous = held;
    // Slot, bit and count are cleared before the signal, so observers see the entity without the
    // component.
    held = nullptr;
    ClearBit(index);
    --componentCount_;
    try {
        shared_->observer->OnComponentRemoved(*this, index, previous);
    } catch (...) {
        // Pushed only after the signal, so an observer that creates a component cannot be handed
        // the instance it is still reading. The push on this path keeps the instance from being
        // lost when an observer throws.
        shared_->pools[i].PushUnchecked(previous);
        throw;
    }
    shared_->pools[i].PushUnchecked(previous);
}

void Entity::RemoveAllComponents() {
    if (!enabled_) throw EntityIsNotEnabledException("remove all components of", "", ToString());
    // The enabled test stays out of this helper, so it also works on an entity that is already
    // disabled.
    InternalDestroyComponents();
}

void Entity::InternalDestroyComponents() {
    // Every component goes, even when an observer throws; the first exception follows.
    std::exception_ptr first;
    ForEachHeldIndex([&](int index) {
        try {
            RemoveComponentUnchecked(index);
        } catch (...) {
            // Later exceptions are dropped; catching inside the callback lets the walk go on to
            // the next index.
            if (!first) first = std::current_exception();
        }
    });
    if (first) std::rethrow_exception(first);
}

bool Entity::HasComponents(const std::vector<int>& indices) const {
    // Stops at the first index not held, so an out-of-range index throws only if the loop gets to
    // it.
    for (int i : indices)
        if (!HasComponent(i)) return false;
    return true;
}

bool Entity::HasAnyComponent(const std::vector<int>& indices) const {
    for (int i : indices)
        if (HasComponent(i)) return true;
    return false;
}

std::vector<int> Entity::GetComponentIndices() const {
    std::vector<int> out;
    out.reserve(static_cast<std::size_t>(componentCount_));
    ForEachHeldIndex([&](int index) { out.push_back(index); });
    return out;
}

std::vector<IComponent*> Entity::GetComponents() const {
    std::vector<IComponent*> out;
    out.reserve(static_cast<std::size_t>(componentCount_));
    ForEachHeldIndex([&](int index) { out.push_back(Held(index)); });
    return out;
}

IComponent* Entity::CreateNewComponent(int index) {
    const ComponentType* type = (*shared_->info->componentTypes)[static_cast<std::size_t>(index)];
    // Ownership leaves the unique_ptr here and passes to the caller as a raw pointer.
    return type->Create().release();
}

ComponentPool& Entity::GetComponentPool(int index) {
    CheckIndex(index);
    return shared_->pools[static_cast<std::size_t>(index)];
}

void Entity::SetFlag(int index, bool value, IComponent* sharedInstance) {
    // Also does the range check that the pool access below relies on. Clearing a flag that is not
    // set returns here without error, even on a disabled entity.
    if (HasComponent(index) == value) return;
    if (!value) {
        RemoveComponent(index);
        return;
    }
    IComponent* instance = shared_->pools[static_cast<std::size_t>(index)].Pop();
    AddComponent(index, instance != nullptr ? instance : sharedInstance);
}

void Entity::ThrowDestroyDisabled() const { throw EntityIsNotEnabledException("destroy", "", ToString()); }

std::string Entity::ToString() const {
    std::string s = fmt::format("Entity_{}(", creationIndex_);
    bool firstOne = true;
    const auto* types = shared_->info->componentTypes;
    ForEachHeldIndex([&](int i) {
        if (!firstOne) s += ", ";
        firstOne = false;
        const std::string name = ComponentName(i);
        // Without type descriptors only names are listed, as in "Entity_3(A, B)".
        s += types ? (*types)[static_cast<std::size_t>(i)]->ToText(*Held(i), name) : name;
    });
    return s + ")";
}

void Entity::RetainSlow(const void* owner) {
    // Reached when tracked_ is false; an empty pointer means no counter was ever supplied.
    if (!ref_.other) throw EntityIsNotEnabledException("retain", "", ToString());
    ref_.other->Retain(owner);
}

void Entity::ReleaseSlow(const void* owner) {
    if (!ref_.other) throw EntityIsNotRetainedByOwnerException(ToString(), owner);
    ref_.other->Release(owner);
    // Mirrors the inline Release: the context is told once the last owner has let go.
    if (ref_.other->retainCount() == 0) shared_->observer->OnEntityReleased(*this);
}

int Entity::retainCount() const {
    const IEntityRefCounter* counter = refCounter();
    return counter ? counter->retainCount() : 0;
}

bool Entity::IsRetainedBy(const void* owner) const {
    const IEntityRefCounter* counter = refCounter();
    return counter && counter->IsRetainedBy(owner);
}

}  // namespace ecs
