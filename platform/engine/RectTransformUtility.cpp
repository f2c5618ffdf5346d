/*
 * Converts between the screen and the plane of a UI rect. Screen to rect is a chain: a ray through
 * the screen point is cut with the rect's plane, the hit is taken into the rect's own space, and
 * containment is tested there. Rect to screen projects the world corners and boxes them. The first
 * direction uses the camera passed in, the second looks it up through the rect's canvas.
 */
#include "platform/engine/RectTransformUtility.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/RectTransform.h"

namespace engine {

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, Vector3 world) {
    return camera ? camera->WorldToScreenPoint(world).xy() : world.xy();
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                              const Camera* camera, Vector3& world) {
    // With no camera, world x and y are the screen's, so the ray starts at the point itself and
    // runs along +z.
    Vector3 origin{screenPoint.x, screenPoint.y, 0.0f};
    Vector3 direction{0.0f, 0.0f, 1.0f};
    if (camera) {
        origin = camera->ScreenToWorldPoint(origin);
        direction = camera->forward();
    }
    const Vector3 normal = rect.rotation() * Vector3{0.0f, 0.0f, 1.0f};
    const float facing = Vector3::Dot(direction, normal);
    // Near 0 the ray runs along the plane and the division below would blow up. The sign does not
    // matter, so a rect seen from behind is hit too.
    if (std::fabs(facing) < 1e-6f) return false;
    // For a plane at z 5 facing +z and a ray from z 0 along +z, this is 5 / 1 = 5. It is negative
    // when the plane lies behind the origin, and that hit counts as well.
    const float distance = Vector3::Dot(rect.position() - origin, normal) / facing;
    world = origin + direction * distance;
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                              const Camera* camera, Vector2& local) {
    Vector3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, camera, world)) return false;
    local = rect.InverseTransformPoint(world).xy();
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint,
                                                        const Camera* camera) {
    Vector2 local;
    return ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local) && rect.rect().Contains(local);
}

Camera* RectTransformUtility::CanvasCamera(const RectTransform& rect) {
    const Canvas* canvas = Canvas::Of(rect.sceneObject());
    return canvas ? canvas->renderCamera() : nullptr;
}

std::array<Vector2, 4> RectTransformUtility::GetScreenCorners(const RectTransform& rect) {
    const Camera* camera = CanvasCamera(rect);
    const std::array<Vector3, 4> world = rect.GetWorldCorners();
    std::array<Vector2, 4> out;
    for (size_t i = 0; i < 4; ++i) out[i] = WorldToScreenPoint(camera, world[i]);
    return out;
}

Rect RectTransformUtility::GetScreenRect(const RectTransform& rect) {
    const std::array<Vector2, 4> c = GetScreenCorners(rect);
    // Starts from a real corner, not from 0, which would stretch the box to the screen's origin. A
    // 100 by 100 square turned by 45 degrees gives bounds of about 141 by 141.
    float xMin = c[0].x, xMax = c[0].x, yMin = c[0].y, yMax = c[0].y;
    for (const Vector2& p : c) {
        xMin = std::min(xMin, p.x);
        xMax = std::max(xMax, p.x);
        yMin = std::min(yMin, p.y);
        yMax = std::max(yMax, p.y);
    }
    return {xMin, yMin, xMax - xMin, yMax - yMin};
}

}  // namespace engine
