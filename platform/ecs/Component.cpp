/*
 * Keeps the process-wide register of shared flag instances and the checked operations of the
 * component pools. SharedComponentInstance enters each instance it makes, and a context consults
 * the register before deleting, so that shared flags are left alone.
 */
#include "platform/ecs/Component.h"

#include <algorithm>

#include "platform/ecs/EcsErrors.h"

namespace ecs {

namespace {
// Shared flag instances: a few dozen, consulted only when an instance is about to be freed.
std::vector<const IComponent*>& SharedInstances() {
    // Made on first call, so registering works even during the static initialisation of another
    // source file.
    static std::vector<const IComponent*> instances;
    return instances;
}
}  // namespace

std::string ComponentType::ToText(const IComponent&, std::string_view componentName) const {
    return std::string(componentName);
}

namespace detail {
void RegisterSharedInstance(const IComponent* instance) { SharedInstances().push_back(instance); }

// The index is -1 because a type descriptor does not know which index it serves.
void ThrowCopyTypeMismatch(std::string_view expected, const IComponent& actual) {
    throw ComponentTypeMismatchException(-1, std::string(expected), std::string(expected), typeid(actual).name());
}
}  // namespace detail

bool IsSharedComponentInstance(const IComponent* instance) {
    const auto& all = SharedInstances();
    return std::find(all.begin(), all.end(), instance) != all.end();
}

void ComponentPool::Push(IComponent* instance) {
    if (instance == nullptr) throw NullComponentException("push", -1, "", "a component pool");
    // Compares the exact dynamic class, so a derived class is refused too; a pool made without a
    // type accepts any component.
    if (type_ != nullptr && typeid(*instance) != *type_)
        throw ComponentTypeMismatchException(-1, "", type_->name(), typeid(*instance).name());
    items_.push_back(instance);
}

bool ComponentPool::Contains(const IComponent* instance) const {
    return std::find(items_.begin(), items_.end(), instance) != items_.end();
}

// Leaves the pool empty and hands ownership of the instances to the caller.
std::vector<IComponent*> ComponentPool::TakeAll() {
    std::vector<IComponent*> out;
    out.swap(items_);
    return out;
}

}  // namespace ecs
