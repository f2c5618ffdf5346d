#pragma once
// An invisible graphic of the interface that catches every touch except those inside its listed
// rectangles, which pass through to what lies below: a full-screen clickable area lets the player
// touch only the listed spots. While its object is inactive, or without a list, it catches all.
// In a template: {"type": "ClickableArea", "rectTransforms": ["../Spot"]}, paths of the rect
// objects as UIScenePaths.h reads them, resolved when it wakes. Main thread only.
#include <string>
#include <vector>

#include "platform/engine/EventSystem.h"
#include "platform/engine/Graphics.h"
#include "platform/engine/Object.h"
#include "platform/engine/RectTransform.h"

class ClickableArea : public engine::Graphic, public engine::ICanvasRaycastFilter {
public:
    ClickableArea() { color.a = 0.0f; }

    // The objects whose UI rects let touches through.
    std::vector<engine::ObjectRef<engine::SceneObject>> rectTransforms;
    // Nothing reads it.
    int selected = -1;

    bool IsRaycastLocationValid(engine::Vector2 screenPoint, const engine::Camera* eventCamera) const override;

    void SetRectPaths(std::vector<std::string> paths) { rectPaths_ = std::move(paths); }

protected:
    void Awake() override;

private:
    std::vector<std::string> rectPaths_;
};
