#include "platform/ecs/Entity.h"

#include <new>

#include <fmt/format.h>

#include "platform/ecs/Exceptions.h"

namespace ecs {

namespace {
const ContextInfo& EmptyInfo() {
    static const ContextInfo info;
    return info;
}
}  // namespace

Entity::~Entity() {
    if (tracked_) tracking_.counter.~OwnerTrackingRefCounter();
}

void Entity::InitializeInContext(std::uint32_t slot, int totalComponents, IComponent** slots,
                                 detail::ContextShared* shared, std::unique_ptr<IEntityRefCounter> refCounter) {
    slot_ = slot;
    totalComponents_ = totalComponents;
    components_ = slots;
    shared_ = shared;
    // The standard counter lives inside the entity, beside what component changes touch; a
    // counter of another class is kept as given.
    const IEntityRefCounter* given = refCounter.get();
    if (given != nullptr && typeid(*given) == typeid(OwnerTrackingRefCounter)) {
        new (&tracking_.counter) OwnerTrackingRefCounter(*this);
        tracked_ = true;
    } else {
        refCounter_ = std::move(refCounter);
    }
}

const ContextInfo& Entity::contextInfo() const { return shared_ ? *shared_->info : EmptyInfo(); }

std::string Entity::ComponentName(int index) const {
    const auto* names = shared_ ? shared_->info->componentNames : nullptr;
    if (names && index >= 0 && static_cast<std::size_t>(index) < names->size())
        return (*names)[static_cast<std::size_t>(index)];
    return std::to_string(index);
}

void Entity::ThrowIndexOutOfRange(int index) const {
    throw ComponentIndexOutOfRangeException(index, totalComponents_, contextInfo().name);
}

void Entity::Discard(IComponent* component) {
    if (component != nullptr && shared_ != nullptr) shared_->observer->DiscardComponent(component);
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
        if (component == nullptr) throw NullComponentException("add", index, ComponentName(index), ToString());
        if (!IsIndexType(index, typeid(*component)))
            throw ComponentTypeMismatchException(index, ComponentName(index),
                                                 shared_->typeInfos[static_cast<std::size_t>(index)]->name(),
                                                 typeid(*component).name());
        if (!enabled_) throw EntityIsNotEnabledException("add", ComponentName(index), ToString());
        if (components_[static_cast<std::size_t>(index)] != nullptr)
            throw EntityAlreadyHasComponentException(index, ComponentName(index), ToString());
    } catch (...) {
        Discard(component);
        throw;
    }
}

void Entity::CheckReplace(int index, IComponent* component) {
    try {
        CheckIndex(index);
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

void Entity::ReplaceExisting(std::size_t i, IComponent* previous, IComponent* component) {
    const int index = static_cast<int>(i);
    if (component == previous) {
        shared_->observer->OnComponentReplaced(*this, index, previous, previous);
        return;
    }
    components_[i] = component;
    try {
        shared_->observer->OnComponentReplaced(*this, index, previous, component);
    } catch (...) {
        shared_->pools[i].PushUnchecked(previous);
        throw;
    }
    shared_->pools[i].PushUnchecked(previous);
}

void Entity::ThrowRemoveFailure(int index) const {
    CheckIndex(index);
    if (!enabled_) throw EntityIsNotEnabledException("remove", ComponentName(index), ToString());
    ThrowDoesNotHave("remove", index);
}

void Entity::RemoveComponentUnchecked(int index) {
    const auto i = static_cast<std::size_t>(index);
    IComponent* previous = components_[i];
    components_[i] = nullptr;
    --componentCount_;
    try {
        shared_->observer->OnComponentRemoved(*this, index, previous);
    } catch (...) {
        shared_->pools[i].PushUnchecked(previous);
        throw;
    }
    shared_->pools[i].PushUnchecked(previous);
}

void Entity::RemoveAllComponents() {
    if (!enabled_) throw EntityIsNotEnabledException("remove all components of", "", ToString());
    InternalDestroyComponents();
}

void Entity::InternalDestroyComponents() {
    // Every component goes, even when an observer throws; the first exception follows.
    for (int index = 0; index < totalComponents_ && componentCount_ > 0; ++index) {
        if (components_[static_cast<std::size_t>(index)] == nullptr) continue;
        try {
            RemoveComponentUnchecked(index);
        } catch (...) {
            for (int rest = index + 1; rest < totalComponents_ && componentCount_ > 0; ++rest) {
                if (components_[static_cast<std::size_t>(rest)] == nullptr) continue;
                try {
                    RemoveComponentUnchecked(rest);
                } catch (...) {  // the first exception is the one reported
                }
            }
            throw;
        }
    }
}

void Entity::DisposeAll(std::vector<IComponent*>& out) {
    for (int index = 0; index < totalComponents_; ++index) {
        auto& slot = components_[static_cast<std::size_t>(index)];
        if (slot != nullptr) out.push_back(slot);
        slot = nullptr;
    }
    componentCount_ = 0;
}

bool Entity::HasComponents(const std::vector<int>& indices) const {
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
    for (int i = 0; i < totalComponents_; ++i)
        if (components_[static_cast<std::size_t>(i)] != nullptr) out.push_back(i);
    return out;
}

std::vector<IComponent*> Entity::GetComponents() const {
    std::vector<IComponent*> out;
    out.reserve(static_cast<std::size_t>(componentCount_));
    for (int i = 0; i < totalComponents_; ++i)
        if (IComponent* c = components_[static_cast<std::size_t>(i)]) out.push_back(c);
    return out;
}

IComponent* Entity::CreateNewComponent(int index) {
    const ComponentType* type = (*shared_->info->componentTypes)[static_cast<std::size_t>(index)];
    return type->Create().release();
}

ComponentPool& Entity::GetComponentPool(int index) {
    CheckIndex(index);
    return shared_->pools[static_cast<std::size_t>(index)];
}

void Entity::SetFlag(int index, bool value, IComponent* sharedInstance) {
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
    const auto* types = shared_ ? shared_->info->componentTypes : nullptr;
    for (int i = 0; i < totalComponents_; ++i) {
        const IComponent* c = components_[static_cast<std::size_t>(i)];
        if (c == nullptr) continue;
        if (!firstOne) s += ", ";
        firstOne = false;
        const std::string name = ComponentName(i);
        s += types ? (*types)[static_cast<std::size_t>(i)]->ToText(*c, name) : name;
    }
    return s + ")";
}

void Entity::RetainSlow(const void* owner) {
    if (!refCounter_) throw EntityIsNotEnabledException("retain", "", ToString());
    refCounter_->Retain(owner);
}

void Entity::ReleaseSlow(const void* owner) {
    if (!refCounter_) throw EntityIsNotRetainedByOwnerException(ToString(), owner);
    refCounter_->Release(owner);
    if (refCounter_->retainCount() == 0) shared_->observer->OnEntityReleased(*this);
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
