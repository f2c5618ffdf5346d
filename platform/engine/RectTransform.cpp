#include "platform/engine/RectTransform.h"

#include <memory>

#include "platform/engine/SceneObject.h"
#include "platform/engine/Screen.h"

namespace engine {

RectTransform& RectTransform::Ensure(SceneObject& object) {
    if (RectTransform* r = Of(object)) return *r;
    auto made = std::make_unique<RectTransform>(object);
    RectTransform& ref = *made;
    object.ReplaceTransform(std::move(made));
    return ref;
}

RectTransform* RectTransform::Of(const SceneObject& object) {
    return dynamic_cast<RectTransform*>(&object.transform());
}

Rect RectTransform::parentRect() const {
    if (const SceneObject* p = sceneObject().parent())
        if (const RectTransform* r = Of(*p)) return r->rect();
    return {0.0f, 0.0f, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

Rect RectTransform::rect() const {
    const Vector2 parentSize = parentRect().size();
    const float w = (anchorMax_.x - anchorMin_.x) * parentSize.x + sizeDelta_.x;
    const float h = (anchorMax_.y - anchorMin_.y) * parentSize.y + sizeDelta_.y;
    return {-pivot_.x * w, -pivot_.y * h, w, h};
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const Vector2 parentSize = parentRect().size();
    if (axis == Axis::Horizontal) {
        sizeDelta_.x = size - (anchorMax_.x - anchorMin_.x) * parentSize.x;
    } else {
        sizeDelta_.y = size - (anchorMax_.y - anchorMin_.y) * parentSize.y;
    }
}

}  // namespace engine
