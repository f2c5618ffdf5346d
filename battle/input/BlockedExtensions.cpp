/*
 * Keeps the blocker ids in a vector held by shared pointer, so edits after the first go straight
 * into the list without replacing the component.
 */
#include "battle/input/BlockedExtensions.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "ecs/gen/GameApi.gen.h"

void BlockedExtensions::Block(GameEntity& entity, const std::string& blocker) {
    if (!entity.hasBlocked() || !entity.blocked().blockers) {
        entity.ReplaceBlocked(std::make_shared<std::vector<std::string>>(1, blocker));
        return;
    }
    auto& blockers = *entity.blocked().blockers;
    // As a repeated id is not added, one Unblock undoes several Blocks by the same blocker.
    if (std::find(blockers.begin(), blockers.end(), blocker) == blockers.end()) blockers.push_back(blocker);
}

void BlockedExtensions::Unblock(GameEntity& entity, const std::string& blocker) {
    if (!entity.hasBlocked()) return;
    auto list = entity.blocked().blockers;
    if (list) {
        auto it = std::find(list->begin(), list->end(), blocker);
        if (it != list->end()) list->erase(it);
    }
    // A component with a null list goes too, since the hit tests look at hasBlocked alone.
    if (!list || list->empty()) entity.RemoveBlocked();
}
