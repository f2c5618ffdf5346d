#pragma once
// Conversions between screen points and UI rects. `camera` is the camera that draws the rect's
// canvas (Canvas::renderCamera); null for an overlay canvas, whose world units are screen pixels.
// Main thread only.
#include <array>

#include "platform/engine/Math.h"

namespace engine {

class Camera;
class RectTransform;

class RectTransformUtility {
public:
    // The screen point of a world point.
    static Vector2 WorldToScreenPoint(const Camera* camera, Vector3 world);
    // The world point on the rect's plane under a screen point; false (and `world` untouched)
    // when the camera looks along that plane.
    static bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screenPoint, const Camera* camera,
                                                   Vector3& world);
    // The same point in the rect's own space (origin at its pivot).
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint, const Camera* camera,
                                                   Vector2& local);
    static bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint, const Camera* camera);

    // The rect's corners on the screen (bottom left, top left, top right, bottom right), with the
    // camera of its canvas.
    static std::array<Vector2, 4> GetScreenCorners(const RectTransform& rect);
    // The screen bounds of those corners.
    static Rect GetScreenRect(const RectTransform& rect);
    // The camera that draws the rect's canvas (null: overlay or no canvas).
    static Camera* CanvasCamera(const RectTransform& rect);
};

}  // namespace engine
