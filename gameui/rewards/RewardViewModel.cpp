/*
 * Fills a reward entry's bound fields from an (id, reward) pair, tells the bindings what changed,
 * and counts the amount up frame by frame. A single routine handle holds the count; it is stopped
 * before another starts and when the entry is destroyed. Collecting works on the reward kept by
 * the last Initialize: each of its coins gets a start point and is handed to the flying-object
 * module to resume.
 */
#include "gameui/rewards/RewardViewModel.h"

#include <cmath>
#include <numbers>

#include "core/config/ConfigManager.h"
#include "core/gameutils/SpriteLoader.h"
#include "core/utils/NumberConversions.h"
#include "core/utils/NumberExtensions.h"
#include "ecs/gen/ConfigApi.gen.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "ui/easing/Easing.h"
#include "ui/flying/FlyingObjectModule.h"
#include "ui/framework/UICameraModule.h"
#include "ui/framework/UIManager.h"

// OnPropertyChanged is called with these same names as plain strings, so a name changed here has
// to be changed there too.
const BindingTable<RewardViewModel>& RewardViewModel::Table() {
    static const BindingTable<RewardViewModel> table = BindingTable<RewardViewModel>()
                                                           .Field("ItemData", &RewardViewModel::ItemData_)
                                                           .Field("Id", &RewardViewModel::Id_)
                                                           .Field("Name", &RewardViewModel::Name_)
                                                           .Field("Amount", &RewardViewModel::Amount_)
                                                           .Field("AmountNumber", &RewardViewModel::AmountNumber_)
                                                           .Field("Sprite", &RewardViewModel::Sprite_);
    return table;
}

void RewardViewModel::Initialize(BindingValue arg) {
    if (const RewardPair* pair = arg.As<RewardPair>()) Initialize(*pair);
}

void RewardViewModel::Initialize(const RewardPair& pair) {
    const auto& [id, data] = pair;
    // An empty id leaves the entry as it was, including a count still running.
    if (id.empty()) return;
    Id_ = id;
    const ConfigEntity* config = ConfigManager::GetConfig(id);
    // An unknown id, or a record without its info, shows a blank name and sprite.
    const bool hasInfo = config != nullptr && config->hasInfo();
    Name_ = hasInfo ? config->info().name : std::string();
    Amount_ = "0";
    AmountNumber_ = 0.0;
    target_ = data ? SaturatingInt32(data->amount) : 0;
    Sprite_.reset();
    const engine::Sprite* sprite = nullptr;
    // The blueprint sprite needs both the reward's mark and the template's option; otherwise the
    // configured image is used, if there is one.
    if (data && data->randomBlueprint && showRandomBlueprint)
        sprite = SpriteLoader::GetSprite(RANDOM_BLUEPRINT_SPRITE);
    else if (hasInfo && !config->info().image.empty())
        sprite = SpriteLoader::GetSprite(config->info().image);
    if (sprite) Sprite_ = *sprite;
    rewardData_ = data;
    // The entity takes precedence over the rarity. A currency reward has neither, so its ItemData
    // is empty.
    if (data && data->itemEntity)
        ItemData_ = data->itemEntity.get();
    else if (data && data->HasRarity)
        ItemData_ = std::pair<std::string, ItemRarity>(id, data->rarity);
    else
        ItemData_ = BindingValue();
    OnPropertyChanged("Id");
    OnPropertyChanged("Sprite");
    OnPropertyChanged("Name");
    OnPropertyChanged("ItemData");

    // Two counts running at once would both write the amount.
    if (counting_.valid()) StopRoutine(counting_);
    counting_ = {};
    // An entry that is inactive or disabled gets its final amount at once instead of a routine.
    if (animateText && isActiveAndEnabled())
        counting_ = StartRoutine(CountUp(target_));
    else
        ShowAmount(target_);
}

void RewardViewModel::ShowAmount(int value) {
    Amount_ = NumberExtensions::FormatString(value, false);
    AmountNumber_ = value;
    OnPropertyChanged("Amount");
    OnPropertyChanged("AmountNumber");
}

engine::Routine RewardViewModel::CountUp(int to) {
    float elapsed = 0.0f;
    while (true) {
        co_await engine::WaitNextFrame();
        elapsed += engine::Time::deltaTime();
        if (elapsed >= AMOUNT_SECONDS) break;
        // The easing is fast at first and slow at the end: with a target of 200, halfway through
        // at 0.15 seconds the eased share is 1 - 0.5 * 0.5 = 0.75, which shows 150.
        const float eased = Easing::Ease(Easing::EaseType::QuadOut, 0.0f, 1.0f, elapsed / AMOUNT_SECONDS);
        ShowAmount(SaturatingInt32(std::round(static_cast<double>(to) * eased)));
    }
    // The loop leaves before the share reaches 1, so the exact target is written here.
    ShowAmount(to);
}

void RewardViewModel::Collect() {
    // Rewards without coins, such as those GetRewardData makes before the coin helper has run,
    // have nothing to start.
    if (!rewardData_ || !rewardData_->flyingObjects) return;
    FlyingObjectModule* module = UIManager::GetModule<FlyingObjectModule>();
    if (module == nullptr) return;
    UICameraModule* uiCameraModule =
        UIManager::instance() == nullptr ? nullptr : UIManager::GetModule<UICameraModule>();
    engine::Camera* uiCamera = uiCameraModule == nullptr ? nullptr : uiCameraModule->Camera();
    const engine::Vector3 origin = transform().position();
    int i = 0;
    for (const auto& record : *rewardData_->flyingObjects) {
        engine::Vector3 start = origin;
        if (i++ > 0) {
            // The square root spreads the coins evenly over the disc; a plain random radius would
            // crowd them near the centre. A random value of 0.25 gives 0.5 * 0.3 = 0.15 units.
            const float r = COIN_SPREAD * std::sqrt(engine::Random::value());
            const float a = engine::Random::value() * 2.0f * std::numbers::pi_v<float>;
            start = {start.x + r * std::cos(a), start.y + r * std::sin(a), start.z};
        }
        if (!record) continue;
        // Coins store their start in viewport coordinates, so the UI camera has to convert the
        // world position. Without that camera the coin still starts, from the position it already
        // holds.
        if (uiCamera) record->startViewportPosition = uiCamera->WorldToViewportPoint(start);
        module->ResumeFlyingObject(record);
    }
}

void RewardViewModel::Destroy() {
    if (counting_.valid()) StopRoutine(counting_);
    counting_ = {};
    rewardData_.reset();
    // ItemData_ may hold what was taken from the reward's entity reference, so it is cleared
    // together with the reward.
    ItemData_ = BindingValue();
    Id_.clear();
}
