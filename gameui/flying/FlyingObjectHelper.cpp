/*
 * Builds flight records and hands them to the user interface's flying-object module, which does
 * the flying. Coin records take their picture and target from the currency's configuration and
 * split an amount between them; bursts start at once, while reward coins are created paused and
 * also kept in the reward. Text records start under the pointer, whose position goes from the
 * screen through the battle camera into the world and through the user-interface camera into the
 * viewport. A missing configuration, camera or module ends the work quietly.
 */
#include "gameui/flying/FlyingObjectHelper.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "battle/camera/types/ICameraController.h"
#include "core/config/ConfigManager.h"
#include "ecs/events/Contexts.h"
#include "ecs/gen/ConfigApi.gen.h"
#include "ecs/gen/GameApi.gen.h"
#include "gameui/flying/CurrencyFlyingObjectData.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Fingers.h"
#include "platform/engine/Random.h"
#include "platform/engine/Screen.h"
#include "ui/flying/FlyingObjectData.h"
#include "ui/flying/FlyingObjectModule.h"
#include "ui/framework/UICameraModule.h"
#include "ui/framework/UIManager.h"

namespace {

// The world point under a screen point, as the camera entity's camera sees it at the entity's
// depth; the origin without a camera or position (the battle's input does the same).
engine::Vector3 WorldPoint(GameEntity& cameraEntity, engine::Vector2 screenPosition) {
    // The has-checks come first because reading a component that the entity lacks throws.
    ICameraController* controller = cameraEntity.hasCamera() ? cameraEntity.camera().cameraController : nullptr;
    engine::Camera* camera = controller == nullptr ? nullptr : controller->Camera();
    // The depth passed on below is the negated z of the entity: a camera at z = -10 asks for the
    // point 10 units away.
    if (camera == nullptr || !cameraEntity.hasPosition()) return engine::Vector3{};
    return camera->ScreenToWorldPoint(
        engine::Vector3{screenPosition.x, screenPosition.y, -cameraEntity.position().value.z});
}

// Draws points in the square from -1 to 1 and keeps the first one inside the circle: (0.9, 0.9)
// gives 1.62 and is drawn again, (0.6, 0.5) gives 0.61 and is kept. About four in five draws
// succeed, so the loop ends after a try or two on average.
engine::Vector2 InsideUnitCircle() {
    for (;;) {
        const float x = engine::Random::Range(-1.0f, 1.0f);
        const float y = engine::Random::Range(-1.0f, 1.0f);
        if (x * x + y * y <= 1.0f) return {x, y};
    }
}

// The coins of a burst from a point (`startId` empty) or from a registered target.
void Burst(const engine::Vector2* start, const std::string& startId, const std::string& currency, double amount,
           const std::string& layer, float scale) {
    const ConfigEntity* config = ConfigManager::GetConfig(currency);
    // The id must also be a currency: other configured things have no floating image or target to
    // fly with.
    if (config == nullptr || !config->hasCurrencyConfig()) return;
    FlyingObjectModule* module = UIManager::GetModule<FlyingObjectModule>();
    if (module == nullptr) return;
    // An amount of 30 gives 12 coins of 2.5 and an amount of 5 gives 5 coins of 1. For zero or
    // less the loop does not run, so the division inside it never meets a zero.
    const double n = std::min(amount, FlyingObjectHelper::MAX_BURST_COINS);
    for (int k = 0; k < n; ++k) {
        // Each coin needs its own record, since the module receives it by shared pointer and the
        // start offsets differ.
        auto data = std::make_shared<CurrencyFlyingObjectData>();
        data->currencyId = currency;
        data->currencyAmount = static_cast<float>(amount / n);
        data->assetPath = config->currencyConfig().floatingImageAsset;
        data->targetId = config->currencyConfig().floatingImageTarget;
        if (start) {
            // Drawn anew for each coin so that they spread out: from x = 0.5 they start between
            // 0.425 and 0.575.
            const engine::Vector2 offset = InsideUnitCircle();
            data->startViewportPosition = {start->x + FlyingObjectHelper::BURST_SPREAD * offset.x,
                                           start->y + FlyingObjectHelper::BURST_SPREAD * offset.y, 0.0f};
        } else {
            data->startId = startId;
        }
        data->scale = scale;
        data->layer = layer;
        // The false starts the flight at once, in contrast to the reward coins below, which pass
        // true.
        module->CreateFlyingObject(data, false);
    }
}

}  // namespace

void FlyingObjectHelper::CreateCurrencyFlyingObjects(engine::Vector2 startViewportPosition, const std::string& currency,
                                                     double amount, const std::string& layer, float scale) {
    // The address of the local parameter is enough, because Burst copies the coordinates into the
    // records before it returns.
    Burst(&startViewportPosition, {}, currency, amount, layer, scale);
}

void FlyingObjectHelper::CreateCurrencyFlyingObjects(const std::string& startId, const std::string& currency,
                                                     double amount, const std::string& layer, float scale) {
    // The null start makes Burst fill in the start id in place of a viewport position.
    Burst(nullptr, startId, currency, amount, layer, scale);
}

void FlyingObjectHelper::CreateFlyingObject(const std::string& id, RewardViewModel::RewardData& data) {
    // Created before the checks, so a reward that yields no coins ends up with an empty list, not
    // a null one.
    auto list = std::make_shared<std::vector<std::shared_ptr<FlyingObjectData>>>();
    const ConfigEntity* config = ConfigManager::HasConfig(id) ? ConfigManager::GetConfig(id) : nullptr;
    // The module is looked up only for currencies, so an item reward does not cause a logged miss.
    FlyingObjectModule* module =
        config != nullptr && config->hasCurrencyConfig() ? UIManager::GetModule<FlyingObjectModule>() : nullptr;
    if (module != nullptr) {
        // An amount of 50 gives 20 coins of 2.5, an amount of 3 gives 3 coins of 1, and zero gives
        // none.
        const float x = std::min(static_cast<float>(data.amount), MAX_REWARD_COINS);
        for (int k = 0; k < x; ++k) {
            auto coin = std::make_shared<CurrencyFlyingObjectData>();
            coin->currencyId = id;
            coin->currencyAmount = static_cast<float>(data.amount) / x;
            coin->assetPath = config->currencyConfig().floatingImageAsset;
            coin->targetId = config->currencyConfig().floatingImageTarget;
            module->CreateFlyingObject(coin, true);
            // The same record goes to the module and into the list, which lets the paused coin be
            // found again through its reward.
            list->push_back(coin);
        }
    }
    // Replaces whatever list the reward held, so a second call does not append to the first one's
    // coins.
    data.flyingObjects = std::move(list);
}

void FlyingObjectHelper::CreateFlyingObjects(const RewardViewModel::RewardList& rewards) {
    if (!rewards) return;
    for (const auto& [id, data] : *rewards)
        if (data) CreateFlyingObject(id, *data);
}

void FlyingObjectHelper::CreateFlyingObjects(const RewardViewModel::RewardMap& rewards) {
    if (!rewards) return;
    for (const auto& [id, data] : *rewards)
        if (data) CreateFlyingObject(id, *data);
}

void FlyingObjectHelper::CreateFlyingObjects(const RewardHelper::RewardData& rewards) {
    CreateFlyingObjects(rewards.currencies);
    CreateFlyingObjects(rewards.items);
}

void FlyingObjectHelper::ShowFlyingTextOnClick(const std::string& text, engine::Vector3 offset) {
    ShowFlyingText(text, offset, DEFAULT_FLYING_TEXT);
}

void FlyingObjectHelper::ShowCurrencySpentFlyingText(const std::string& text, engine::Vector3 offset) {
    ShowFlyingText(text, offset, CURRENCY_SPENT_FLYING_TEXT);
}

void FlyingObjectHelper::ShowFlyingText(const std::string& text, engine::Vector3 offset, const char* assetPath) {
    GameEntity* cameraEntity = Contexts::sharedInstance().game().cameraEntity();
    // The module is requested only once a manager exists; without one the camera stays null and
    // the call ends below.
    UICameraModule* uiCameraModule =
        UIManager::instance() == nullptr ? nullptr : UIManager::GetModule<UICameraModule>();
    engine::Camera* uiCamera = uiCameraModule == nullptr ? nullptr : uiCameraModule->Camera();
    if (cameraEntity == nullptr || uiCamera == nullptr) return;
    const auto& fingers = engine::TouchInput::fingers();
    const engine::Vector2 pointer =
        fingers.empty() ? engine::Vector2{engine::Screen::width() / 2.0f, engine::Screen::height() / 2.0f}
                        : fingers.back().screenPosition;
    // If the entity has no camera or position this is the origin, and the text still appears,
    // placed by the offset alone.
    const engine::Vector3 world = WorldPoint(*cameraEntity, pointer);
    FlyingObjectModule* module = UIManager::GetModule<FlyingObjectModule>();
    if (module == nullptr) return;
    auto data = std::make_shared<TextFlyingObjectData>();
    data->assetPath = assetPath;
    data->text = text;
    // The offset is added in world units before the projection, so its size on screen depends on
    // the user-interface camera.
    data->startViewportPosition =
        uiCamera->WorldToViewportPoint({world.x + offset.x, world.y + offset.y, world.z + offset.z});
    module->CreateFlyingObject(data, false);
}
