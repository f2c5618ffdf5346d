#pragma once
// An orthographic camera looking along its forward axis (+z, turned by its rotation) and covering
// the whole screen: the world camera and the camera a screen-space canvas is drawn with. Converts
// points between the world, the viewport (0..1 across the screen, z the depth in front of the
// camera) and the screen (pixels from the bottom left, z the depth). Main thread only.
#include "platform/engine/Math.h"
#include "platform/engine/SceneObject.h"

namespace engine {

class Camera : public Behaviour {
public:
    // The tag that makes a camera the world camera.
    static constexpr const char* MAIN_CAMERA_TAG = "MainCamera";
    // The world camera: the first enabled, active camera (in the order they were enabled) whose
    // object is tagged "MainCamera"; null when there is none.
    static Camera* main();

    // Half the height of the view, in world units.
    float orthographicSize = 5.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;

    // Width over height of the screen (1 when the screen has no height).
    float aspect() const;
    int pixelWidth() const;
    int pixelHeight() const;

    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    // The direction the camera looks along, in the world.
    Vector3 forward() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
