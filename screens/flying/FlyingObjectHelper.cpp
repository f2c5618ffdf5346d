/*
 * Carries a pointer position from screen to world through the camera entity, then from world to
 * viewport through the interface camera, and hands the module a text flight that starts there.
 */
#include "screens/flying/FlyingObjectHelper.h"

#include <memory>

#include "battle/camera/CameraController.h"
#include "battle/input/InputExtensions.h"
#include "ecs/events/Contexts.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Fingers.h"
#include "platform/engine/Screen.h"
#include "ui/flying/FlyingObjectData.h"
#include "ui/flying/FlyingObjectModule.h"
#include "ui/framework/UIManager.h"

void FlyingObjectHelper::ShowFlyingTextOnClick(const std::string& text, engine::Vector3 offset) {
    GameEntity* cameraEntity = Contexts::sharedInstance().game().cameraEntity();
    engine::Camera* uiCamera = CameraController::UICamera();
    if (cameraEntity == nullptr || uiCamera == nullptr) return;
    const auto& fingers = engine::TouchInput::fingers();
    // The empty check must come first, as back() needs an element; without fingers a 1920 by 1080
    // screen gives (960, 540).
    const engine::Vector2 pointer =
        fingers.empty() ? engine::Vector2{engine::Screen::width() / 2.0f, engine::Screen::height() / 2.0f}
                        : fingers.back().screenPosition;
    const engine::Vector3 world = InputExtensions::GetWorldPosition(*cameraEntity, pointer);
    FlyingObjectModule* module = UIManager::GetModule<FlyingObjectModule>();
    if (module == nullptr) return;
    auto data = std::make_shared<TextFlyingObjectData>();
    data->assetPath = DEFAULT_FLYING_TEXT;
    data->text = text;
    // The offset is added in world units before projection, so the shift seen on screen depends on
    // the interface camera's view.
    data->startViewportPosition =
        uiCamera->WorldToViewportPoint({world.x + offset.x, world.y + offset.y, world.z + offset.z});
    module->CreateFlyingObject(data, false);
}
