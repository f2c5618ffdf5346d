/*
 * Forwards grid-cell and tag lookups to the entity indices registered on the game and config
 * contexts.
 */
#include "ecs/events/ContextsExtensions.h"

#include "ecs/events/GridElementEntityIndex.h"
#include "ecs/events/TagEntityIndex.h"
#include "ecs/gen/ConfigApi.gen.h"
#include "ecs/gen/GameApi.gen.h"

namespace ContextsExtensions {

GameEntity* GetEntityAtGridCell(GameContext& context, int gridId, int layer, Vector2Int position) {
    // The class given to GetEntityIndex must be the one registered under that name.
    return context.GetEntityIndex<GridElementEntityIndex>(Contexts::GridElementEntityIndex)
        .GetEntityAtGridCell(gridId, layer, position);
}

// The reference follows later changes to the index, so copy the set before changing tags during a
// walk.
const ecs::EntitySet<ConfigEntity>& GetEntitiesWithTag(ConfigContext& context, const std::string& tag) {
    return context.GetEntityIndex<TagEntityIndex>(Contexts::TagEntityIndex).GetEntitiesWithTag(tag);
}

const ecs::EntitySet<ConfigEntity>& GetEntitiesWithTag(Contexts& contexts, const std::string& tag) {
    return GetEntitiesWithTag(contexts.config(), tag);
}

}  // namespace ContextsExtensions
