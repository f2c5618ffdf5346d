#pragma once
// Entities of any context to component maps and back. A component map is the JSON object
// {component name: the component's JSON form}, names from the context's componentNames, members
// in ascending component index; it is how configuration records and saved entities are stored.
//
//   ComponentMap map = EntitySerializationExtensions::ToComponentMap(*hero,
//                          EntitySerializationExtensions::TypesOf<HeroStatsComponent>());
//   GameEntity* copy = EntitySerializationExtensions::DeserializeEntity(game, map);
//
// Main thread only; the component-index cache is not guarded.
#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "core/serialization/SerializationErrors.h"
#include "ecs/ComponentDescriptor.h"
#include "platform/ecs/Context.h"
#include "platform/ecs/Entity.h"
#include "platform/json/Json.h"

using ComponentMap = json::Value;

class EntitySerializationExtensions {
public:
    // Component classes to select; an empty list selects every component.
    using ComponentTypeList = std::vector<std::type_index>;

    template <class... T>
    static ComponentTypeList TypesOf() {
        return ComponentTypeList{std::type_index(typeid(T))...};
    }

    // The components of `entity` (those of the listed classes, or all), each written as its JSON
    // form under its name, in ascending component index. A flag is an empty object.
    template <class TEntity>
    static ComponentMap ToComponentMap(const TEntity& entity, const ComponentTypeList& componentTypes = {});

    // One map per entity, ordered by creation index (ascending); empty maps are left out.
    template <class TEntity>
    static std::vector<ComponentMap> ToComponentMapList(const ecs::Group<TEntity>& group,
                                                        const ComponentTypeList& componentTypes = {});
    template <class TEntity>
    static std::vector<ComponentMap> ToComponentMapList(std::vector<TEntity*> entities,
                                                        const ComponentTypeList& componentTypes = {});

    // The index of the component named `id` (compared with its case) in the context, or -1.
    // Names are looked up in a process-wide cache per context name, built on first use.
    template <class TEntity>
    static int GetComponentIndex(const ecs::Context<TEntity>& context, std::string_view id) {
        return GetComponentIndex(context.contextInfo(), id);
    }
    static int GetComponentIndex(const ecs::ContextInfo& info, std::string_view id);

    // A new instance (never one from the context's pool) of the class at `index`, read from `data`
    // with the class's after-reading step; none for JSON null. Throws json::ReadException when `data`
    // does not read as the class, ecs::ComponentIndexOutOfRangeException for a bad index.
    template <class TEntity>
    static std::unique_ptr<ecs::IComponent> DeserializeComponent(const ecs::Context<TEntity>& context, int index,
                                                                 const json::Value& data) {
        return DescriptorAt(context.contextInfo(), index).FromJson(data);
    }

    // A new entity with the components of `map`, in map order. A member that names no component
    // of the context, or whose value is null, is skipped. When a component does not read, the
    // partial entity is destroyed and the error rethrown. A `map` that is not an object throws
    // json::ReadException before any entity is made.
    template <class TEntity>
    static TEntity* DeserializeEntity(ecs::Context<TEntity>& context, const ComponentMap& map);

    // DeserializeEntity for each map, in list order; the new entities in that order. A failure
    // stops the list: the entities made before it stay, the failing one is destroyed.
    template <class TEntity>
    static std::vector<TEntity*> DeserializeGroup(ecs::Context<TEntity>& context,
                                                  const std::vector<ComponentMap>& list);

    // The JSON-capable descriptor of `index` in a context (misuse errors as above).
    static const entity_api::ComponentDescriptor& DescriptorAt(const ecs::ContextInfo& info, int index);

private:
    static bool Selected(const ecs::IComponent& component, const ComponentTypeList& componentTypes) {
        if (componentTypes.empty()) return true;
        const std::type_index type(typeid(component));
        return std::find(componentTypes.begin(), componentTypes.end(), type) != componentTypes.end();
    }
    [[noreturn]] static void ThrowNotAnObject(const json::Value& map);
};

// ---------------------------------------------------------------------------------------------

template <class TEntity>
ComponentMap EntitySerializationExtensions::ToComponentMap(const TEntity& entity,
                                                           const ComponentTypeList& componentTypes) {
    ComponentMap map = ComponentMap::object();
    const ecs::ContextInfo& info = entity.contextInfo();
    for (int index : entity.GetComponentIndices()) {
        const ecs::IComponent& component = *entity.GetComponent(index);
        if (!Selected(component, componentTypes)) continue;
        map[(*info.componentNames)[static_cast<std::size_t>(index)]] = DescriptorAt(info, index).WriteJson(component);
    }
    return map;
}

template <class TEntity>
std::vector<ComponentMap> EntitySerializationExtensions::ToComponentMapList(const ecs::Group<TEntity>& group,
                                                                            const ComponentTypeList& componentTypes) {
    return ToComponentMapList(group.GetEntities(), componentTypes);
}

template <class TEntity>
std::vector<ComponentMap> EntitySerializationExtensions::ToComponentMapList(std::vector<TEntity*> entities,
                                                                            const ComponentTypeList& componentTypes) {
    std::stable_sort(entities.begin(), entities.end(),
                     [](const TEntity* a, const TEntity* b) { return a->creationIndex() < b->creationIndex(); });
    std::vector<ComponentMap> maps;
    maps.reserve(entities.size());
    for (const TEntity* entity : entities) {
        ComponentMap map = ToComponentMap(*entity, componentTypes);
        if (!map.empty()) maps.push_back(std::move(map));
    }
    return maps;
}

template <class TEntity>
TEntity* EntitySerializationExtensions::DeserializeEntity(ecs::Context<TEntity>& context, const ComponentMap& map) {
    if (!map.is_object()) ThrowNotAnObject(map);
    TEntity* entity = context.CreateEntity();
    // The first error is the one reported; the partial entity goes whatever its destroy raises.
    const auto discard = [entity] {
        try {
            if (entity->isEnabled()) entity->Destroy();
        } catch (...) {}
    };
    for (const auto& [name, data] : map.items()) {
        const int index = GetComponentIndex(context, name);
        if (index < 0) continue;
        try {
            std::unique_ptr<ecs::IComponent> component = DeserializeComponent(context, index, data);
            if (component) entity->AddComponent(index, component.release());
        } catch (json::ReadException& error) {
            error.PrependMember(name);
            discard();
            throw;
        } catch (...) {
            discard();
            throw;
        }
    }
    return entity;
}

template <class TEntity>
std::vector<TEntity*> EntitySerializationExtensions::DeserializeGroup(ecs::Context<TEntity>& context,
                                                                      const std::vector<ComponentMap>& list) {
    std::vector<TEntity*> entities;
    entities.reserve(list.size());
    for (const ComponentMap& map : list) entities.push_back(DeserializeEntity(context, map));
    return entities;
}
