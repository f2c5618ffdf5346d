/*
 * Derives a rectangle's size and position from its anchors, its pivot and the parent's rectangle.
 * Nothing is cached here: rect() asks parentRect(), which calls rect() on the parent, so a query
 * climbs until there is no parent with a RectTransform and the screen size is used.
 */
#include "platform/engine/RectTransform.h"

#include <memory>

#include "platform/engine/SceneObject.h"
#include "platform/engine/Screen.h"

namespace engine {

RectTransform& RectTransform::Ensure(SceneObject& object) {
    if (RectTransform* r = Of(object)) return *r;
    auto made = std::make_unique<RectTransform>(object);
    // Taken before ownership moves; the object keeps its address.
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

// The pivot is the origin. With a parent 800 wide, anchors at 0.25 and 0.75 and a sizeDelta of 20,
// the width is 0.5 * 800 + 20 = 420, and a pivot of 0.5 puts x at -210.
Rect RectTransform::rect() const {
    const Vector2 parentSize = parentRect().size();
    const float w = (anchorMax_.x - anchorMin_.x) * parentSize.x + sizeDelta_.x;
    const float h = (anchorMax_.y - anchorMin_.y) * parentSize.y + sizeDelta_.y;
    return {-pivot_.x * w, -pivot_.y * h, w, h};
}

Vector2 RectTransform::AnchorReference() const {
    const Rect parent = parentRect();
    const float ax = anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x;
    const float ay = anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y;
    return {parent.x + parent.width * ax, parent.y + parent.height * ay};
}

Vector3 RectTransform::localPosition() const {
    const Vector2 ref = AnchorReference();
    return {ref.x + anchoredPosition_.x, ref.y + anchoredPosition_.y, localZ_};
}

// Stores the offset from the anchor reference as it is now, so a later change of the parent's size
// can move the object.
void RectTransform::localPosition(Vector3 p) {
    const Vector2 ref = AnchorReference();
    anchoredPosition_ = {p.x - ref.x, p.y - ref.y};
    localZ_ = p.z;
    NoteChange();
}

// Runs from (xMin, yMin) through (xMin, yMax) round the edge; GetWorldCorners() keeps this order.
std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    const Rect r = rect();
    return {Vector3{r.xMin(), r.yMin(), 0.0f}, Vector3{r.xMin(), r.yMax(), 0.0f}, Vector3{r.xMax(), r.yMax(), 0.0f},
            Vector3{r.xMax(), r.yMin(), 0.0f}};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    std::array<Vector3, 4> corners = GetLocalCorners();
    for (Vector3& c : corners) c = TransformPoint(c);
    return corners;
}

// Solves the formula of rect() for sizeDelta: where the anchors span 400, a size of 300 stores
// -100.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const Vector2 parentSize = parentRect().size();
    if (axis == Axis::Horizontal) {
        sizeDelta_.x = size - (anchorMax_.x - anchorMin_.x) * parentSize.x;
    } else {
        sizeDelta_.y = size - (anchorMax_.y - anchorMin_.y) * parentSize.y;
    }
}

}  // namespace engine
