#pragma once
// What the unique Camera component holds: the behaviour that carries the camera entity's position
// to the scene's cameras.
#include "platform/engine/Math.h"

namespace engine {
class Camera;
}

class ICameraController {
public:
    virtual ~ICameraController() = default;
    virtual void Init() = 0;
    virtual void SetPosition(engine::Vector3 position) = 0;
    // The engine camera it drives.
    virtual engine::Camera* Camera() const = 0;
};
