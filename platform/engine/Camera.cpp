/*
 * Keeps one list of enabled cameras for the whole process, from which the world camera is picked
 * by tag, and converts points between world, viewport and screen. The viewport is the middle step:
 * a world point becomes a fraction of the view, then pixels, and the way back runs in reverse. The
 * view's size is worked out from orthographicSize and the screen on every call, so a resized
 * screen counts from the next conversion on.
 */
#include "platform/engine/Camera.h"

#include <algorithm>
#include <vector>

#include "platform/engine/Screen.h"

namespace engine {

namespace {
// Enabled cameras in the order they were enabled; each leaves when it is disabled or destroyed.
std::vector<Camera*>& Enabled() {
    static std::vector<Camera*> cameras;
    return cameras;
}
}  // namespace

Camera* Camera::main() {
    for (Camera* c : Enabled())
        if (c->sceneObject().CompareTag(MAIN_CAMERA_TAG)) return c;
    return nullptr;
}

void Camera::OnEnable() { Enabled().push_back(this); }

void Camera::OnDisable() {
    auto& list = Enabled();
    // Erasing keeps the others in order, which main() relies on when several cameras carry the
    // tag.
    if (const auto it = std::find(list.begin(), list.end(), this); it != list.end()) list.erase(it);
}

int Camera::pixelWidth() const { return Screen::width(); }
int Camera::pixelHeight() const { return Screen::height(); }

float Camera::aspect() const {
    const int h = pixelHeight();
    return h > 0 ? static_cast<float>(pixelWidth()) / static_cast<float>(h) : 1.0f;
}

Vector3 Camera::forward() const { return transform().rotation() * Vector3{0.0f, 0.0f, 1.0f}; }

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    // Taking the offset first and then undoing the camera's turn gives x and y across the view and
    // z as depth. With orthographicSize 5 the view is 10 units high, so a point 2.5 above the
    // centre gets y = 2.5 / 10 + 0.5 = 0.75.
    const Vector3 local = transform().rotation().Inverse() * (world - transform().position());
    const float height = 2.0f * orthographicSize;
    const float width = height * aspect();
    // A view without width or height yields 0 here, which puts the point at the centre (0.5)
    // instead of at infinity or NaN.
    auto div = [](float v, float s) { return s == 0.0f ? 0.0f : v / s; };
    return {div(local.x, width) + 0.5f, div(local.y, height) + 0.5f, local.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    const float height = 2.0f * orthographicSize;
    const float width = height * aspect();
    const Vector3 local{(viewport.x - 0.5f) * width, (viewport.y - 0.5f) * height, viewport.z};
    return transform().position() + transform().rotation() * local;
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const {
    return {viewport.x * static_cast<float>(pixelWidth()), viewport.y * static_cast<float>(pixelHeight()), viewport.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
    auto div = [](float v, int s) { return s == 0 ? 0.0f : v / static_cast<float>(s); };
    return {div(screen.x, pixelWidth()), div(screen.y, pixelHeight()), screen.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

}  // namespace engine
