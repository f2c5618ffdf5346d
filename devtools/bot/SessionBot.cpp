/*
 * Plays the game one frame at a time, mostly through queued touches. Act first brings the
 * statistics up to date, then lets an open popup, the special war or a finger that must lift claim
 * the frame before dash taps, skills, upgrades and the war button get a turn. One finger serves
 * them all, so touching_, swiping_ and buttonTapped_ tell the later steps whether it is in use.
 * HUD buttons go through TapButton, which checks what a tap would hit, while popup buttons are
 * pressed directly.
 */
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
#include "platform/engine/EventSystem.h"
#include "platform/engine/Fingers.h"
#include "platform/engine/Log.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/RectTransformUtility.h"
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
    // A module that is not yet initialized counts as absent, so callers have a single null case to
    // handle.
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

// The shown frame of `id`, or null.
UIBase* ShownFrame(const std::string& id) {
    UIManager* manager = UIManager::instance();
    if (manager == nullptr) return nullptr;
    for (UIBase* frame : manager->sceneObject().GetBehavioursInChildren<UIBase>())
        if (frame->ID() == id) return frame;
    return nullptr;
}

// The walk starts at `object` itself, so a hit on a button or on anything nested in it counts. A
// null object, as from a raycast that hits nothing, gives false.
bool IsUnder(const engine::SceneObject* object, const engine::SceneObject& ancestor) {
    for (; object != nullptr; object = object->parent())
        if (object == &ancestor) return true;
    return false;
}

// The HUD's buttons the bot presses.
constexpr const char* BOTTOM_PANEL = "level_bottom_panel";
constexpr const char* TOP_PANEL = "level_top_panel";
constexpr const char* UPGRADE_PANEL = "upgrade_panel";
// Paired by index with the skills array in UseSkills, so both must keep the same order.
constexpr const char* SKILL_BUTTONS[] = {"Skills/Slam", "Skills/Leap", "Skills/Clone", "Skills/Fireball"};

// Presses the first active button under `popup` wired to `handler`; false when there is none.
bool PressButton(engine::SceneObject& popup, const std::string& handler) {
    for (engine::Button* button : popup.GetBehavioursInChildren<engine::Button>()) {
        if (!button->isActiveAndEnabled() || !button->IsInteractable()) continue;
        // Buttons are recognised by the method name stored in their click event, so renaming a
        // handler also means changing LeavingHandler.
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
    // While a popup is queued nothing below runs, so the tap and upgrade timers stand still too.
    if (ClosePopups(dt)) return;
    if (GameCtx().hasSpecialWar()) {
        Swipe();
        return;
    }
    if (swiping_) {  // the war ended under the finger
        // The finger lifts where it last was; the zero point stands in when no finger is
        // registered.
        engine::TouchInput::QueueUp(FINGER, engine::TouchInput::fingers().empty()
                                                ? Vector2{}
                                                : engine::TouchInput::fingers().front().screenPosition);
        swiping_ = touching_ = false;
    }
    // TapButton queued both down and up in an earlier Act, so this frame is left free before
    // another touch is queued.
    if (buttonTapped_) {  // the tap's finger lifts in this frame
        buttonTapped_ = false;
        return;
    }
    // Tap uses the hero's position without a null check and relies on this line.
    if (Paused() || LiveHero() == nullptr) return;
    Tap(dt);
    if (touching_) return;  // one finger: the dash tap first
    // The next three share the finger: once one has tapped a button, buttonTapped_ keeps the
    // others from tapping in the same frame.
    UseSkills();
    BuyUpgrades(dt);
    EnterWarAfterBoss();
}

void SessionBot::ReadGame() {
    MetaContext& meta = Meta();
    if (meta.hasWave()) {
        const int wave = meta.wave().waveNumber;
        // Only a step of exactly one wave up from a boss wave counts as a win. The first reading
        // has lastWave_ at 0, and a restart drops the number, so neither counts.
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
        // Only growth within one stage is added: 12 then 15 adds 3. A new stage or a lower count
        // just sets the new starting point.
        if (stage == lastStage_ && kills > lastStageKills_) stats_.kills += kills - lastStageKills_;
        // A won war is inferred from the stage number rising by one.
        if (lastStage_ > 0 && stage == lastStage_ + 1) ++stats_.warsWon;
        lastStage_ = stage;
        lastStageKills_ = kills;
        stats_.stage = stage;
    }
    if (meta.hasPlayerLevel()) stats_.level = meta.playerLevel().currentLevel;
    stats_.gold = CurrencyExtensions::GetCurrency(meta, Constants::Currency::GOLD);
    stats_.diamonds = CurrencyExtensions::GetCurrency(meta, Constants::Currency::DIAMOND);
}

// Returns true as long as a popup is queued, including while its reading time runs, so that Act
// does nothing else. The timer restarts after each one, giving the next popup its own full wait.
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
        // Hiding the popup does not run its button's handler, so the restart is requested from the
        // game directly.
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
        // The first coin puts the finger down and later ones only move it. With no coin to aim at,
        // nothing is queued and the finger stays where it is.
        if (!swiping_) {
            engine::TouchInput::QueueDown(FINGER, at);
            swiping_ = touching_ = true;
        } else {
            engine::TouchInput::QueueMove(FINGER, at);
        }
        return;
    }
}

// A dash tap spans two calls: one puts the finger down, the next lifts it and returns. The
// interval is counted only while the finger is up.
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
    // The point lies on a circle around the hero: at angle 0 a hero at (2, 1) gives (3.5, 1).
    const Vector2 at = ScreenPoint({hero.x + TAP_DISTANCE * std::cos(a), hero.y + TAP_DISTANCE * std::sin(a), 0.0f});
    // A point over the UI would press something there instead. The timer is already back at zero,
    // so another angle is tried a full interval later.
    if (engine::TouchInput::IsScreenPointOverUi(at)) return;
    engine::TouchInput::QueueDown(FINGER, at);
    touching_ = true;
    ++stats_.dashTaps;
}

void SessionBot::UseSkills() {
    if (buttonTapped_) return;
    GameContext& game = GameCtx();
    GameEntity* skills[] = {game.slamSkillEntity(), game.leapSkillEntity(), game.cloneSkillEntity(),
                            game.fireballSkillEntity()};
    for (int i = 0; i < 4; ++i) {
        GameEntity* skill = skills[i];
        if (skill == nullptr || !skill->hasSkill() || !skill->skill().isUnlock || skill->isUseSkill()) continue;
        if (skill->hasSkillTimer() && skill->skillTimer().timer > 0.0f) continue;
        // A button that cannot be reached does not end the search; the next ready skill is tried.
        // When several are ready, the earlier in the array wins.
        if (!TapButton(BOTTOM_PANEL, SKILL_BUTTONS[i])) continue;
        ++stats_.skillsUsed;
        return;  // one tap a frame
    }
}

// Works as a small state machine over several frames. Step 0 waits for the interval and a covered
// price, then taps the upgrade button; step 1 taps the buy button, or the close button if buying
// is not possible; step 2 closes the panel. A tap that does not get through leaves the step as it
// is, so it is tried again.
void SessionBot::BuyUpgrades(float dt) {
    if (buttonTapped_) return;
    // Strength, maximum health and a refill in turn, each when its price is covered.
    static constexpr StatType ORDER[] = {StatType::Hit, StatType::MaxHealth, StatType::Health};
    static constexpr const char* BUY[] = {"Window/Strength/Buy", "Window/MaxHealth/Buy", "Window/Health/Buy"};
    // The turn moves on only after a buy tap: with nextUpgrade_ at 4 the index is 1, maximum
    // health.
    const int next = nextUpgrade_ % 3;
    if (upgradeStep_ == 1) {  // the panel is up once its buy button takes taps
        if (TapButton(UPGRADE_PANEL, BUY[next])) {
            ++nextUpgrade_;
            ++stats_.upgradesBought;
            upgradeStep_ = 2;
        } else if (ShownFrame(UPGRADE_PANEL) != nullptr &&
                   ShownFrame(UPGRADE_PANEL)->sceneObject().activeInHierarchy() &&
                   TapButton(UPGRADE_PANEL, "Window/CloseButton")) {
            upgradeStep_ = 0;  // no longer affordable, or a refill at full health
        }
        return;
    }
    if (upgradeStep_ == 2) {
        if (TapButton(UPGRADE_PANEL, "Window/CloseButton")) upgradeStep_ = 0;
        return;
    }
    upgradeTime_ += dt;
    if (upgradeTime_ < UPGRADE_INTERVAL) return;
    // Reset before the price check, so an upgrade that is too dear is looked at again only after
    // another interval.
    upgradeTime_ = 0.0f;
    const double cost = StatsUpgradeExtensions::GetUpgradeCost(ORDER[next]);
    if (!CurrencyExtensions::CanAfford(Meta(), Constants::Currency::GOLD, cost)) return;
    if (TapButton(BOTTOM_PANEL, "UpgradeButton")) upgradeStep_ = 1;
}

void SessionBot::EnterWarAfterBoss() {
    // Waits until the upgrade panel has been closed. warWanted_ stays set until the tap gets
    // through, so a covered button is tried again in later frames.
    if (!warWanted_ || buttonTapped_ || upgradeStep_ != 0) return;
    if (!TapButton(TOP_PANEL, "WarButton")) return;
    warWanted_ = false;
    ++stats_.warsEntered;
}

bool SessionBot::TapButton(const std::string& panelId, const std::string& path) {
    UIBase* panel = ShownFrame(panelId);
    engine::SceneObject* node = panel ? panel->sceneObject().Find(path) : nullptr;
    if (node == nullptr || !node->activeInHierarchy()) return false;
    const engine::RectTransform* rect = engine::RectTransform::Of(*node);
    engine::EventSystem* events = engine::EventSystem::current();
    if (rect == nullptr || events == nullptr) return false;
    // The tap goes to the centre of the button's screen rectangle, and the raycast at that same
    // point must land on the button or inside it.
    const Vector2 at = engine::RectTransformUtility::GetScreenRect(*rect).center();
    if (!IsUnder(events->Raycast(at), *node)) return false;  // covered, or still moving in
    engine::TouchInput::QueueDown(FINGER, at);
    engine::TouchInput::QueueUp(FINGER, at);
    // Both halves of the tap are now queued; the flag blocks further taps until Act clears it.
    buttonTapped_ = true;
    return true;
}

Vector2 SessionBot::ScreenPoint(Vector3 world) const {
    engine::Camera* camera = engine::Camera::main();
    // Without a main camera the middle of the screen is used, so callers still get a valid point.
    if (camera == nullptr) return {engine::Screen::width() * 0.5f, engine::Screen::height() * 0.5f};
    const Vector3 p = camera->WorldToScreenPoint(world);
    return {p.x, p.y};
}

std::string SessionBot::ProgressText() const {
    // The {:g} format drops trailing zeros, so 40.0 prints as 40, and keeps six significant
    // digits, so 1234567 prints as 1.23457e+06.
    return fmt::format("wave {}, stage {}, level {}, kills {}, gold {:g}, diamonds {:g}", stats_.wavesReached,
                       stats_.stage, stats_.level, stats_.kills, stats_.gold, stats_.diamonds);
}
