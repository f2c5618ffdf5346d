#pragma once
// The placement of a user-interface object: a rectangle inside its parent's rectangle, given by
// two anchors (fractions of the parent's size), a pivot (a fraction of its own size), a size delta
// (its size beyond the anchors' span) and an anchored position (the pivot's offset from the
// anchors' reference point). Under a parent without a UI rect, or at the top level, the parent
// rectangle is the screen's (a canvas fills the screen).
// The local position's x and y follow from these: the parent rect's minimum corner, plus the
// parent's size times the point between the anchors that the pivot picks, plus the anchored
// position; setting the local position moves the anchored position to match (z is kept as set).
// Main thread only.
#include <array>

#include "platform/engine/Math.h"
#include "platform/engine/Transform.h"

namespace engine {

class SceneObject;

class RectTransform : public Transform {
public:
    enum class Axis {
        Horizontal = 0,
        Vertical = 1
    };

    explicit RectTransform(SceneObject& owner) : Transform(owner) {}

    // The object's UI rect, replacing its plain transform (local values kept) when it has none.
    // References to the old transform become invalid.
    static RectTransform& Ensure(SceneObject& object);
    // The object's UI rect, or null when it has a plain transform.
    static RectTransform* Of(const SceneObject& object);

    Vector2 anchorMin() const { return anchorMin_; }
    void anchorMin(Vector2 v) { anchorMin_ = v; }
    Vector2 anchorMax() const { return anchorMax_; }
    void anchorMax(Vector2 v) { anchorMax_ = v; }
    Vector2 pivot() const { return pivot_; }
    void pivot(Vector2 v) { pivot_ = v; }
    Vector2 sizeDelta() const { return sizeDelta_; }
    void sizeDelta(Vector2 v) { sizeDelta_ = v; }
    Vector2 anchoredPosition() const { return anchoredPosition_; }
    void anchoredPosition(Vector2 v) { anchoredPosition_ = v; }

    // The rectangle in the object's own space, its origin at the pivot: size = anchor span times
    // the parent's size plus sizeDelta; (x, y) = -pivot times size.
    Rect rect() const;
    // The parent's rectangle (see the top of this file), in the parent's own space.
    Rect parentRect() const;
    Vector3 localPosition() const override;
    void localPosition(Vector3 p) override;

    // The rect's corners in the object's own space / in the world: bottom left, top left, top
    // right, bottom right.
    std::array<Vector3, 4> GetLocalCorners() const;
    std::array<Vector3, 4> GetWorldCorners() const;

    // Sets sizeDelta so that the rect's size on `axis` is `size` with the current anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

private:
    // The parent-space point the anchored position is measured from.
    Vector2 AnchorReference() const;

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100.0f, 100.0f};
    Vector2 anchoredPosition_{};
    float localZ_ = 0.0f;
};

}  // namespace engine
