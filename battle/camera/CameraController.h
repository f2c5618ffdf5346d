#pragma once
// The behaviour on the world camera's object that places it, and the user-interface camera with
// it, where the camera entity stands. Moves smaller than a negligible distance are not made.
#include "battle/camera/types/ICameraController.h"
#include "platform/engine/SceneObject.h"

class CameraController : public engine::Behaviour, public ICameraController {
public:
    // Squared distance under which a new position counts as the current one.
    static constexpr float NEGLIGIBLE_SQR_DISTANCE = 1e-10f;

    // Takes the engine camera of its own object.
    void Init() override;
    void SetPosition(engine::Vector3 position) override;
    engine::Camera* Camera() const override { return camera_; }

    // The user-interface camera, none when the interface has no camera module.
    static engine::Camera* UICamera();

protected:
    // The camera entity that holds this controller loses its Camera, so nothing reaches it after.
    void OnDestroy() override;

private:
    engine::Camera* camera_ = nullptr;
};
