/*
 * Pays a fixed amount of gold per offline kill. Appearing sets the popup pause, works out the
 * reward and fills the two texts; ClosePopup pays that same stored amount, so what was shown is
 * what is given. The pause is lifted once the popup has disappeared, not when closing begins.
 */
#include "screens/popups/OfflineEarningsPopup.h"

#include <fmt/format.h>

#include "ecs/events/Contexts.h"
#include "ecs/gen/GameApi.gen.h"
#include "ecs/gen/MetaApi.gen.h"
#include "gameui/flying/FlyingObjectHelper.h"
#include "gameui/shortcuts/PopupPause.h"
#include "meta/currency/CurrencyExtensions.h"
#include "platform/engine/Camera.h"
#include "ui/framework/UICameraModule.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UIScenePaths.h"

BindingSource OfflineEarningsPopup::GetBindingMembers() const {
    static const BindingTable<OfflineEarningsPopup> table =
        BindingTable<OfflineEarningsPopup>()
            .Property("KilledEnemyInfo", &OfflineEarningsPopup::KilledEnemyInfo)
            .Property("RewardAmountText", &OfflineEarningsPopup::RewardAmountText);
    return BindingSource::Of(this, table);
}

void OfflineEarningsPopup::OnInitialized() {
    gameContext = &Contexts::sharedInstance().game();
    // A transform assigned beforehand wins over the path.
    if (!goldTransform && !goldTransformPath.empty()) goldTransform = FindUIObject(sceneObject(), goldTransformPath);
}

void OfflineEarningsPopup::OnBeforeAppear() {
    PopupPause::Replace(true);
    // Missing properties count as zero kills, which gives a reward of 0.
    const int killCount = properties ? properties->killCount : 0;
    rewardAmount = killCount * GOLD_PER_KILL;
    rewardAmountText_ = fmt::format("{}", rewardAmount);
    OnPropertyChanged("RewardAmountText");
    killedEnemyInfo_ = fmt::format("Hero Killed <color=#FF0000>{}</color> enemy while you are offline!", killCount);
    OnPropertyChanged("KilledEnemyInfo");
}

void OfflineEarningsPopup::OnAfterDisappear() { PopupPause::Replace(false); }

void OfflineEarningsPopup::ClosePopup() {
    if (manager) manager->HidePopup(id);
    // This has to stay ahead of the camera check, whose early return would otherwise skip the
    // payment.
    CurrencyExtensions::AddCurrency(Contexts::sharedInstance().meta(), "gold", rewardAmount);
    // The coins start from the popup itself when no gold transform is set.
    const engine::SceneObject* from = goldTransform ? goldTransform.get() : &sceneObject();
    const UICameraModule* cameras = UIManager::GetModule<UICameraModule>();
    const engine::Camera* uiCamera = cameras ? cameras->Camera() : nullptr;
    if (uiCamera == nullptr) return;  // no screen to fly over; the gold is paid
    // The start point is handed over in viewport coordinates, with the depth dropped.
    const engine::Vector3 viewport = uiCamera->WorldToViewportPoint(from->transform().position());
    FlyingObjectHelper::CreateCurrencyFlyingObjects(engine::Vector2{viewport.x, viewport.y}, "gold", rewardAmount,
                                                    "Default", 1.0f);
}
