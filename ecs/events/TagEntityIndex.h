#pragma once
// The config context's index of records by tag: an entity with `Tag` is listed under every entry
// of its tag list ("TagEntityIndex").
#include <string>
#include <vector>

#include "ecs/gen/ConfigFwd.gen.h"
#include "platform/ecs/EntityIndex.h"

class TagEntityIndex : public ecs::EntityIndex<ConfigEntity, std::string> {
public:
    explicit TagEntityIndex(ConfigContext& context);

    // The tags of `component` when it is a Tag component (the one being added, removed or
    // replaced), else those of the entity's current Tag.
    static std::vector<std::string> GetTags(ConfigEntity& entity, ecs::IComponent* component);

    // The index's own set for `tag`: empty (never null) when no entity has it; it follows later changes.
    const ecs::EntitySet<ConfigEntity>& GetEntitiesWithTag(const std::string& tag) { return GetEntities(tag); }
};
