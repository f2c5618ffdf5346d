/*
 * Fills in flight descriptions and hands them to the FlyingObjectModule, one per experience point
 * or text; a world position is first turned into a viewport point, so both text calls end in the
 * same function.
 */
#include "battle/enemies/Flyers.h"

#include <cmath>
#include <memory>
#include <numbers>

#include "battle/camera/CameraController.h"
#include "core/constants/Constants.h"
#include "ecs/gen/GameApi.gen.h"
#include "gameui/flying/CurrencyFlyingObjectData.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Random.h"
#include "ui/flying/FlyingObjectData.h"
#include "ui/flying/FlyingObjectModule.h"
#include "ui/framework/UIManager.h"

void Flyers::CreateXpFlyers(int amount) {
    if (amount <= 0) return;
    FlyingObjectModule* module = UIManager::GetModule<FlyingObjectModule>();
    if (module == nullptr) return;
    for (int i = 0; i < amount; ++i) {
        // A point inside the unit circle.
        const float r = std::sqrt(engine::Random::value());
        // The radius above is a square root so that the points spread evenly over the disc: a draw
        // of 0.25 gives r = 0.5, so a quarter of the points fall in the inner quarter of the area
        // instead of crowding the centre.
        const float a = engine::Random::value() * 2.0f * std::numbers::pi_v<float>;
        auto data = std::make_shared<CurrencyFlyingObjectData>();
        data->currencyId = Constants::Currency::XP;
        data->currencyAmount = 1.0f;
        data->assetPath = XP_TEMPLATE;
        data->targetId = XP_TARGET;
        // The offsets are fractions of the viewport: r = 1 with a = 0 starts at (0.575, 0.5).
        data->startViewportPosition = {0.5f + XP_SPREAD * r * std::cos(a), 0.5f + XP_SPREAD * r * std::sin(a), 0.0f};
        module->CreateFlyingObject(data, false);
    }
}

void Flyers::ShowTextAt(Vector3 position, const std::string& text) {
    engine::Camera* uiCamera = CameraController::UICamera();
    if (uiCamera == nullptr) return;
    ShowTextAtViewport(uiCamera->WorldToViewportPoint(position), text);
}

void Flyers::ShowTextAtViewport(Vector3 viewportPosition, const std::string& text) {
    FlyingObjectModule* module = UIManager::GetModule<FlyingObjectModule>();
    if (module == nullptr) return;
    auto data = std::make_shared<TextFlyingObjectData>();
    data->text = text;
    data->startViewportPosition = viewportPosition;
    module->CreateFlyingObject(data, false);
}
