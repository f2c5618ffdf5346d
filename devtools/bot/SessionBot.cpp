#include "devtools/bot/SessionBot.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "battle/enemies/LevelTables.h"
#include "battle/upgrades/StatsUpgradeExtensions.h"
#include "core/constants/Constants.h"
#include "ecs/events/Contexts.h"
#include "ecs/gen/GameApi.gen.h"
#include "ecs/gen/MetaApi.gen.h"
#include "meta/currency/CurrencyExtensions.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Fingers.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/UiControls.h"
#include "ui/framework/UIBase.h"
#include "ui/framework/UIControlModule.h"
#include "ui/framework/UIManager.h"
#include "ui/layers/UIPopupLayer.h"

namespace {

constexpr int FINGER = 0;
constexpr float TAP_DISTANCE = 1.5f;  // world units between the hero and a dash tap

GameContext& GameCtx() { return Contexts::sharedInstance().game(); }
MetaContext& Meta() { return Contexts::sharedInstance().meta(); }

GameEntity* LiveHero() {
    for (GameEntity* e : GameCtx().GetGroup(GameMatcher::Hero()).GetEntities())
        if (!e->isDestroyed() && e->hasPosition()) return e;
    return nullptr;
}

bool Paused() { return GameCtx().hasGameState() && GameCtx().gameState().isPause; }

UIControlModule* Control() {
    UIControlModule* control = UIManager::instance() ? UIManager::GetModule<UIControlModule>() : nullptr;
    return control != nullptr && control->IsInitialized() ? control : nullptr;
}

UIPopupLayer* PopupLayer() {
    UIControlModule* control = Control();
    return control ? dynamic_cast<UIPopupLayer*>(control->popupLayer) : nullptr;
}

// The handler a person presses to leave each popup; the frame's own Close for the rest.
const char* LeavingHandler(const std::string& popupId) {
    if (popupId == "restart_popup") return "Restart";
    if (popupId == "reward_popup" || popupId == "offline_earnings_popup" || popupId == "level_up_popup" ||
        popupId == "revive_popup")
        return "ClosePopup";
    return "Close";
}

// Presses the first active button under `popup` wired to `handler`; false when there is none.
bool PressButton(engine::SceneObject& popup, const std::string& handler) {
    for (engine::Button* button : popup.GetBehavioursInChildren<engine::Button>()) {
        if (!button->isActiveAndEnabled() || !button->IsInteractable()) continue;
        for (int i = 0; i < button->onClick.GetPersistentEventCount(); ++i) {
            if (button->onClick.GetPersistentMethodName(i) != handler) continue;
            button->Press();
            return true;
        }
    }
    return false;
}

}  // namespace

SessionBot::SessionBot(std::uint32_t seed) : random_(seed) {}

void SessionBot::Act(float dt) {
    stats_.seconds += dt;
    tutorial_.Act(dt);
    ReadGame();
    if (ClosePopups(dt)) return;
    if (GameCtx().hasSpecialWar()) {
        Swipe();
        return;
    }
    if (swiping_) {  // the war ended under the finger
        engine::TouchInput::QueueUp(FINGER, engine::TouchInput::fingers().empty()
                                                ? Vector2{}
                                                : engine::TouchInput::fingers().front().screenPosition);
        swiping_ = touching_ = false;
    }
    if (Paused() || LiveHero() == nullptr) return;
    Tap(dt);
    UseSkills();
    BuyUpgrades(dt);
    EnterWarAfterBoss();
}

void SessionBot::ReadGame() {
    MetaContext& meta = Meta();
    if (meta.hasWave()) {
        const int wave = meta.wave().waveNumber;
        if (lastWave_ > 0 && wave == lastWave_ + 1 && WaveExtensions::GetIsBossBattle(lastWave_)) {
            ++stats_.bossWavesWon;
            warWanted_ = true;
        }
        if (wave < lastWave_) warWanted_ = false;  // a new run
        lastWave_ = wave;
        stats_.wavesReached = std::max(stats_.wavesReached, wave);
    }
    if (meta.hasStage()) {
        const int stage = meta.stage().currentStage;
        const int kills = meta.stage().stageKillCount;
        if (stage == lastStage_ && kills > lastStageKills_) stats_.kills += kills - lastStageKills_;
        if (lastStage_ > 0 && stage == lastStage_ + 1) ++stats_.warsWon;
        lastStage_ = stage;
        lastStageKills_ = kills;
        stats_.stage = stage;
    }
    if (meta.hasPlayerLevel()) stats_.level = meta.playerLevel().currentLevel;
    stats_.gold = CurrencyExtensions::GetCurrency(meta, Constants::Currency::GOLD);
    stats_.diamonds = CurrencyExtensions::GetCurrency(meta, Constants::Currency::DIAMOND);
}

bool SessionBot::ClosePopups(float dt) {
    UIPopupLayer* layer = PopupLayer();
    if (layer == nullptr || layer->Queue().empty()) {
        popupTime_ = 0.0f;
        return false;
    }
    popupTime_ += dt;
    if (popupTime_ < POPUP_READ_TIME) return true;
    popupTime_ = 0.0f;
    UIBase* popup = layer->Queue().back().popup;
    const std::string id = popup->ID();
    if (!PressButton(popup->sceneObject(), LeavingHandler(id))) {
        engine::Log::Warning(fmt::format("bot: no button leaves \"{}\"; hiding it", id));
        if (id == "restart_popup") GameCtx().isRestart(true);
        if (UIControlModule* control = Control()) control->HidePopup(id);
    }
    if (id == "restart_popup") ++stats_.restarts;
    ++stats_.popupsClosed;
    return true;
}

void SessionBot::Swipe() {
    // One finger stays down and moves from coin to coin, oldest first, one per frame.
    for (GameEntity* coin : GameCtx().GetGroup(GameMatcher::CollectibleGold()).GetEntities()) {
        if (coin->isDestroyed() || !coin->hasPosition()) continue;
        const Vector2 at = ScreenPoint(coin->position().value);
        if (!swiping_) {
            engine::TouchInput::QueueDown(FINGER, at);
            swiping_ = touching_ = true;
        } else {
            engine::TouchInput::QueueMove(FINGER, at);
        }
        return;
    }
}

void SessionBot::Tap(float dt) {
    if (touching_) {
        engine::TouchInput::QueueUp(FINGER, engine::TouchInput::fingers().empty()
                                                ? Vector2{}
                                                : engine::TouchInput::fingers().front().screenPosition);
        touching_ = false;
        return;
    }
    tapTime_ += dt;
    if (tapTime_ < TAP_INTERVAL) return;
    tapTime_ = 0.0f;
    const Vector3 hero = LiveHero()->position().value;
    std::uniform_real_distribution<float> angle(0.0f, 6.2831853f);
    const float a = angle(random_);
    const Vector2 at = ScreenPoint({hero.x + TAP_DISTANCE * std::cos(a), hero.y + TAP_DISTANCE * std::sin(a), 0.0f});
    if (engine::TouchInput::IsScreenPointOverUi(at)) return;
    engine::TouchInput::QueueDown(FINGER, at);
    touching_ = true;
    ++stats_.dashTaps;
}

void SessionBot::UseSkills() {
    GameContext& game = GameCtx();
    GameEntity* skills[] = {game.slamSkillEntity(), game.leapSkillEntity(), game.cloneSkillEntity(),
                            game.fireballSkillEntity()};
    for (GameEntity* skill : skills) {
        if (skill == nullptr || !skill->hasSkill() || !skill->skill().isUnlock || skill->isUseSkill()) continue;
        if (skill->hasSkillTimer() && skill->skillTimer().timer > 0.0f) continue;
        skill->isUseSkill(true);
        ++stats_.skillsUsed;
    }
}

void SessionBot::BuyUpgrades(float dt) {
    upgradeTime_ += dt;
    if (upgradeTime_ < UPGRADE_INTERVAL) return;
    upgradeTime_ = 0.0f;
    // Strength, maximum health and a refill in turn, each when its price is covered.
    static constexpr StatType ORDER[] = {StatType::Hit, StatType::MaxHealth, StatType::Health};
    const StatType type = ORDER[nextUpgrade_ % 3];
    const double cost = StatsUpgradeExtensions::GetUpgradeCost(type);
    if (!CurrencyExtensions::CanAfford(Meta(), Constants::Currency::GOLD, cost)) return;
    GameCtx().CreateEntity()->AddStatsUpgrade(type);
    ++nextUpgrade_;
    ++stats_.upgradesBought;
}

void SessionBot::EnterWarAfterBoss() {
    if (!warWanted_) return;
    warWanted_ = false;
    GameCtx().CreateEntity()->isEnterSpecialWar(true);
    ++stats_.warsEntered;
}

Vector2 SessionBot::ScreenPoint(Vector3 world) const {
    engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr) return {engine::Screen::width() * 0.5f, engine::Screen::height() * 0.5f};
    const Vector3 p = camera->WorldToScreenPoint(world);
    return {p.x, p.y};
}

std::string SessionBot::ProgressText() const {
    return fmt::format("wave {}, stage {}, level {}, kills {}, gold {:g}, diamonds {:g}", stats_.wavesReached,
                       stats_.stage, stats_.level, stats_.kills, stats_.gold, stats_.diamonds);
}
