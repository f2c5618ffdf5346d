/*
 * Keeps both ends of the link between an owner and its widgets: the widget entity holds the
 * owner's id, and the owner's list holds each widget's path and id. Removal only flags the widget
 * entity; ContextUISystem returns its view to the pool in its cleanup pass.
 */
#include "battle/contextui/ContextUIExtensions.h"

#include <memory>
#include <vector>

#include "core/utils/Guid.h"
#include "ecs/events/Contexts.h"
#include "ecs/events/ContextsExtensions.h"

GameEntity* ContextUIExtensions::AddContextUI(GameEntity& entity, const std::string& pathToPrefab) {
    const std::string uid = Guid::NewV4();
    GameEntity* widget = Contexts::sharedInstance().game().CreateEntity();
    widget->AddContextUIObject(entity.uniqueId().id, pathToPrefab);
    widget->AddUniqueId(uid);
    // A fresh list is filled and set as a component change, which collectors on AssignedContextUIs
    // can notice. Holders of the old list keep it unchanged.
    auto data = std::make_shared<std::vector<ContextUIData>>();
    if (entity.hasAssignedContextUIs() && entity.assignedContextUIs().data) *data = *entity.assignedContextUIs().data;
    data->push_back({pathToPrefab, uid});
    if (entity.hasAssignedContextUIs())
        entity.ReplaceAssignedContextUIs(data);
    else
        entity.AddAssignedContextUIs(data);
    return widget;
}

void ContextUIExtensions::RemoveContextUI(GameEntity& entity, const std::string& pathToPrefab) {
    if (!entity.hasAssignedContextUIs() || !entity.assignedContextUIs().data) return;
    std::vector<ContextUIData>& list = *entity.assignedContextUIs().data;
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        if (it->pathToPrefab != pathToPrefab) continue;
        // Copied out first, because the erase below destroys the item.
        const std::string uid = it->uid;
        // A reverse iterator's base is one past its item, hence the step. With paths A, B, A,
        // removing A erases index 2 and leaves A, B.
        list.erase(std::next(it).base());
        if (GameEntity* widget = ContextsExtensions::GetEntityWithUniqueId(Contexts::sharedInstance().game(), uid))
            widget->isDestroyed(true);
        return;
    }
}

bool ContextUIExtensions::HasContextUI(const GameEntity& entity, const std::string& pathToPrefab) {
    if (!entity.hasAssignedContextUIs() || !entity.assignedContextUIs().data) return false;
    for (const ContextUIData& item : *entity.assignedContextUIs().data)
        if (item.pathToPrefab == pathToPrefab) return true;
    return false;
}
