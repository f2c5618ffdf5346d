#pragma once
// The templates the generated entity API forwards to: registering listeners in a listener
// component, the unique-component accessors of a context and the cached matchers. The generated
// classes pass each component's index, class and names; the rules live here. The component
// descriptors of the index tables are in ecs/ComponentDescriptor.h.
#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/ecs/Context.h"

namespace entity_api {

// --- Entity accessors ----------------------------------------------------------------------

// ReplaceX as the listener helpers use it: an instance from the context's pool for `index` (or a
// new one, which the context owns), filled by `fill`, then replaced (or added); the old instance
// goes to the pool and a failed replace discards the new one.
template <class T, class Fill>
void Replace(ecs::Entity& entity, int index, Fill&& fill) {
    T* component = entity.CreateComponent<T>(index);
    fill(*component);
    entity.ReplaceComponent(index, component);
}

// AddXListener(listener): appends to the entity's list (a new list when it has none; duplicates
// allowed) and replaces the component with the same list object.
template <class T, class TListener>
void AddListener(ecs::Entity& entity, int index, TListener* listener) {
    std::shared_ptr<std::vector<TListener*>> list;
    if (entity.HasComponent(index)) list = entity.GetComponent<T>(index)->value;
    if (!list) list = std::make_shared<std::vector<TListener*>>();
    list->push_back(listener);
    Replace<T>(entity, index, [&](T& component) { component.value = list; });
}

// RemoveXListener(listener, removeComponentWhenEmpty): reads the component (does-not-have-
// component error when absent), removes the first occurrence, then removes the component when
// asked to and the list is empty, else replaces it with the same list.
template <class T, class TListener>
void RemoveListener(ecs::Entity& entity, int index, TListener* listener, bool removeComponentWhenEmpty) {
    std::shared_ptr<std::vector<TListener*>> list = entity.GetComponent<T>(index)->value;
    if (list) {
        auto it = std::find(list->begin(), list->end(), listener);
        if (it != list->end()) list->erase(it);
    }
    if (removeComponentWhenEmpty && (!list || list->empty())) {
        entity.RemoveComponent(index);
    } else {
        Replace<T>(entity, index, [&](T& component) { component.value = list; });
    }
}

// --- Unique components on a context --------------------------------------------------------

// The names a unique component's messages use.
struct UniqueNames {
    std::string_view name;  // "HeroConfig"
    std::string_view lowerName;  // "heroConfig"
    std::string_view className;  // "HeroConfigComponent"
};

// The unique-component error of SetX when the context already has a holder.
ecs::UniqueComponentException UniqueComponentError(const UniqueNames& names, const std::string& contextText);

// xEntity: the single entity of the group of `matcher`, nullptr when none holds it; the
// single-entity error when several do.
template <class TEntity>
TEntity* UniqueEntity(ecs::Context<TEntity>& context, const ecs::Matcher<TEntity>& matcher) {
    return context.GetGroup(matcher).GetSingleEntity();
}

// The holder of a unique component; the does-not-have-component error naming it when there is none.
template <class TEntity>
TEntity& UniqueHolder(ecs::Context<TEntity>& context, const ecs::Matcher<TEntity>& matcher, int index,
                      const char* operation) {
    TEntity* entity = UniqueEntity(context, matcher);
    if (entity == nullptr) {
        throw ecs::EntityDoesNotHaveComponentException(
            operation, index, (*context.contextInfo().componentNames)[static_cast<std::size_t>(index)],
            context.ToString());
    }
    return *entity;
}

// x on the context: the holder's component.
template <class T, class TEntity>
T& UniqueComponent(ecs::Context<TEntity>& context, const ecs::Matcher<TEntity>& matcher, int index) {
    return *UniqueHolder(context, matcher, index, "get").template GetComponent<T>(index);
}

// SetX: the unique-component error when there is a holder; else a new entity, which the caller
// then gives the component.
template <class TEntity>
TEntity& NewUniqueHolder(ecs::Context<TEntity>& context, const ecs::Matcher<TEntity>& matcher,
                         const UniqueNames& names) {
    if (UniqueEntity(context, matcher) != nullptr) throw UniqueComponentError(names, context.ToString());
    return *context.CreateEntity();
}

// RemoveX on the context: destroys the holder with all its components.
template <class TEntity>
void RemoveUnique(ecs::Context<TEntity>& context, const ecs::Matcher<TEntity>& matcher, int index) {
    UniqueHolder(context, matcher, index, "remove").Destroy();
}

// isX = value for a unique flag: nothing when a holder's presence equals value; true makes a
// new entity with the flag, false destroys the holder.
template <class TEntity>
void SetUniqueFlag(ecs::Context<TEntity>& context, const ecs::Matcher<TEntity>& matcher, int index, bool value,
                   ecs::IComponent* sharedInstance) {
    TEntity* holder = UniqueEntity(context, matcher);
    if ((holder != nullptr) == value) return;
    if (value) {
        context.CreateEntity()->SetFlag(index, true, sharedInstance);
    } else {
        holder->Destroy();
    }
}

// --- Matchers ------------------------------------------------------------------------------

// The cached matcher of one component: all-of `index`, named by the index table's names.
template <class TEntity>
ecs::Matcher<TEntity> ComponentMatcher(int index, const std::vector<std::string>& componentNames) {
    auto matcher = ecs::Matcher<TEntity>::MakeAllOf(std::vector<int>{index});
    matcher.componentNames(&componentNames);
    return matcher;
}

class ComponentDescriptor;  // ecs/ComponentDescriptor.h

}  // namespace entity_api
