#pragma once
// One lookup per entity index, on the context that holds it. The field-keyed ones are generated
// (ContextsExtensions.gen.h); the grid-cell and tag lookups are here.
#include <string>

#include "ecs/ValueTypes.h"
#include "ecs/events/Contexts.h"
#include "ecs/events/gen/ContextsExtensions.gen.h"

namespace ContextsExtensions {

// The element covering `position` on `layer` of grid `gridId` (index "GridElementEntityIndex"), or nullptr.
GameEntity* GetEntityAtGridCell(GameContext& context, int gridId, int layer, Vector2Int position);

// The config entities filed under `tag` (index "TagEntityIndex"): the index's own set, empty when none.
const ecs::EntitySet<ConfigEntity>& GetEntitiesWithTag(ConfigContext& context, const std::string& tag);
const ecs::EntitySet<ConfigEntity>& GetEntitiesWithTag(Contexts& contexts, const std::string& tag);

}  // namespace ContextsExtensions
