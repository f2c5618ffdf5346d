#pragma once
// The templates that the generated registration and lookups of field-keyed entity indices
// forward to. A key is read from the component the group's event carries, so a removal is filed
// under the key of the component that was removed; while an index takes in a group's existing
// entities there is no such component and the entity's current one is read.
#include <memory>
#include <string>

#include "platform/ecs/Context.h"
#include "platform/ecs/EntityIndex.h"

namespace entity_index {

template <auto Field>
struct FieldTraits;
template <class TComponent, class TKey, TKey TComponent::*Field>
struct FieldTraits<Field> {
    using Component = TComponent;
    using Key = TKey;
};

// The key field of the carried component, or of the entity's own when none is carried.
template <auto Field, class TEntity>
typename FieldTraits<Field>::Key KeyOf(TEntity& entity, ecs::IComponent* carried, int index) {
    using TComponent = typename FieldTraits<Field>::Component;
    if (auto* component = dynamic_cast<TComponent*>(carried)) return component->*Field;
    return entity.template GetComponent<TComponent>(index)->*Field;
}

// A primary index (one entity per key) over the group of `matcher`, registered under `name`.
template <auto Field, class TEntity>
void AddPrimaryIndex(ecs::Context<TEntity>& context, const std::string& name, const ecs::Matcher<TEntity>& matcher,
                     int index) {
    using TKey = typename FieldTraits<Field>::Key;
    context.AddEntityIndex(std::make_unique<ecs::PrimaryEntityIndex<TEntity, TKey>>(
        name, context.GetGroup(matcher),
        [index](TEntity& entity, ecs::IComponent* carried) { return KeyOf<Field>(entity, carried, index); }));
}

// A multi index (a set of entities per key) over the group of `matcher`, registered under `name`.
template <auto Field, class TEntity>
void AddMultiIndex(ecs::Context<TEntity>& context, const std::string& name, const ecs::Matcher<TEntity>& matcher,
                   int index) {
    using TKey = typename FieldTraits<Field>::Key;
    context.AddEntityIndex(std::make_unique<ecs::EntityIndex<TEntity, TKey>>(
        name, context.GetGroup(matcher),
        [index](TEntity& entity, ecs::IComponent* carried) { return KeyOf<Field>(entity, carried, index); }));
}

template <class TEntity, class TKey>
ecs::PrimaryEntityIndex<TEntity, TKey>& Primary(ecs::Context<TEntity>& context, const std::string& name) {
    return context.template GetEntityIndex<ecs::PrimaryEntityIndex<TEntity, TKey>>(name);
}

template <class TEntity, class TKey>
ecs::EntityIndex<TEntity, TKey>& Multi(ecs::Context<TEntity>& context, const std::string& name) {
    return context.template GetEntityIndex<ecs::EntityIndex<TEntity, TKey>>(name);
}

}  // namespace entity_index
