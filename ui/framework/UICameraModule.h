#pragma once
// Gives the UI's users (camera bounds, context widgets, flyers) the scene's camera.
// In a template: {"type": "UICameraModule", "camera": "UICamera"} (a path as UIScenePaths.h reads it),
// resolved at Initialize.
#include <string>

#include "ui/framework/UIModule.h"

namespace engine {
class Camera;
}

class UICameraModule : public UIModule {
public:
    engine::Camera* camera = nullptr;
    engine::Camera* Camera() const { return camera; }

    void Initialize() override;
    void Destroy() override {}

    void SetCameraPath(std::string path) { cameraPath_ = std::move(path); }

private:
    std::string cameraPath_;
};
