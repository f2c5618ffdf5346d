/*
 * Turns the configured paths into object references when the area wakes, then answers each hit
 * test from them: a point inside a listed rect is refused, so the touch falls through. A path that
 * finds no UI rect is logged and skipped.
 */
#include "tutorial/ClickableArea.h"

#include "platform/engine/Log.h"
#include "platform/engine/RectTransformUtility.h"
#include "ui/framework/UIScenePaths.h"

void ClickableArea::Awake() {
    for (const std::string& path : rectPaths_) {
        engine::SceneObject* object = FindUIObject(sceneObject(), path);
        auto* rect = object ? dynamic_cast<engine::RectTransform*>(&object->transform()) : nullptr;
        if (rect == nullptr) {
            engine::Log::Error("ClickableArea: no UI rect at \"" + path + "\"");
            continue;
        }
        rectTransforms.emplace_back(object);
    }
}

bool ClickableArea::IsRaycastLocationValid(engine::Vector2 screenPoint, const engine::Camera* eventCamera) const {
    if (!sceneObject().activeInHierarchy() || rectTransforms.empty()) return true;
    // An object that is gone or has no UI rect opens no gap of its own.
    for (const auto& ref : rectTransforms) {
        const engine::SceneObject* object = ref.get();
        const auto* rect = object ? dynamic_cast<const engine::RectTransform*>(&object->transform()) : nullptr;
        if (rect && engine::RectTransformUtility::RectangleContainsScreenPoint(*rect, screenPoint, eventCamera))
            return false;
    }
    return true;
}
