/*
 * Hands UI path lookup to the search for event targets, so both follow one rule.
 */
#include "ui/framework/UIScenePaths.h"

#include "platform/engine/UiEvent.h"

engine::SceneObject* FindUIObject(engine::SceneObject& from, std::string_view path) {
    return engine::PersistentCalls::FindTarget(from, path);
}
