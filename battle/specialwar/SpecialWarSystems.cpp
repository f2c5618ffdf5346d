/*
 * Runs the special war as a chain of request entities, phases and curtain callbacks. An enter
 * request closes the curtain, StartWar builds the raid behind it and ResumeWar lets play go on;
 * the clock system then queues an exit request, after which EndWar and FinishWar undo the raid in
 * the same two steps. The phase in SpecialWarExtensions links these steps, and each is set before
 * the curtain call that relies on it. The coin and clock systems work only while play is unpaused,
 * whereas touch collection needs just a running war and the finger marker.
 */
#include "battle/specialwar/SpecialWarSystems.h"

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "battle/camera/CameraController.h"
#include "battle/enemies/BoardExtentions.h"
#include "battle/enemies/LevelTables.h"
#include "battle/input/InputExtensions.h"
#include "battle/level/LevelExtensions.h"
#include "battle/specialwar/SpecialWarExtensions.h"
#include "core/config/ConfigManager.h"
#include "core/constants/Constants.h"
#include "core/gameservices/ITimeService.h"
#include "core/logging/Dbg.h"
#include "core/script/AbstractOrvelScriptFunction.h"
#include "core/script/FunctionData.h"
#include "core/services/AppServices.h"
#include "ecs/events/Contexts.h"
#include "ecs/gen/ConfigApi.gen.h"
#include "ecs/gen/GameApi.gen.h"
#include "ecs/gen/MetaApi.gen.h"
#include "gameui/flying/FlyingObjectHelper.h"
#include "gameui/hud/GameStateTransitionUI.h"
#include "gameui/shortcuts/UIHelper.h"
#include "meta/actionqueue/ActionQueueService.h"
#include "meta/actionqueue/Actions.h"
#include "meta/currency/CurrencyExtensions.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Fingers.h"
#include "ui/framework/UIManager.h"

namespace {

using Phase = SpecialWarExtensions::Phase;

float DeltaTime() { return GameServices::Time()->DeltaTime(); }

// A context without a GameState counts as not playing.
bool Playing(GameContext& game) { return game.hasGameState() && !game.gameState().isPause; }

// Pauses or resumes play in place, with no change event.
void SetPause(GameContext& game, bool isPause) {
    if (game.hasGameState()) game.gameState().isPause = isPause;
}

// Plays the curtain's appear or disappear and calls `done` when it has finished. Without a curtain
// the war goes on uncovered: `done` runs at once.
void PlayCurtain(bool appear, std::function<void()> done) {
    auto* curtain = UIManager::GetModule<GameStateTransitionUI>();
    if (curtain == nullptr) {
        Dbg::LogWarning<EnterSpecialWarSystem>("The special war has no transition curtain: it goes on uncovered");
        // Here `done` runs before PlayCurtain returns, so callers must set the phase and the pause
        // first; anything they set afterwards would overwrite what `done` did.
        done();
        return;
    }
    if (appear)
        curtain->AnimateAppear(std::move(done));
    else
        curtain->AnimateDisappear(std::move(done));
}

void DestroyAll(GameContext& game, const ecs::Matcher<GameEntity>& matcher) {
    // This only flags the entities; they still exist for the rest of the calling step, which is
    // why other code here tests isDestroyed.
    for (GameEntity* entity : game.GetGroup(matcher).GetEntities()) entity->isDestroyed(true);
}

// The slam, leap and clone skills are ready again after a curtain of the war; the fireball keeps
// its cool-down.
void ResetSkillTimers(GameContext& game) {
    for (GameEntity* skill : {game.slamSkillEntity(), game.leapSkillEntity(), game.cloneSkillEntity()})
        if (skill != nullptr) skill->ReplaceSkillTimer(0.0f);
}

// A value of the current stage's row, or none (logged) without a stage or a stage table.
template <class F>
auto FromStageRow(Contexts& contexts, F read) -> std::optional<decltype(read(1))> {
    // The `read(1)` in the return type is never run; it only names the type. Failures end as an
    // empty optional, so each caller picks its own fallback: 0 seconds of raid time, or no chest.
    if (!contexts.meta().hasStage()) {
        Dbg::LogError<ExitSpecialWarSystem>("The special war found no stage");
        return std::nullopt;
    }
    try {
        return read(contexts.meta().stage().currentStage);
    } catch (const std::exception& e) {
        Dbg::LogError<ExitSpecialWarSystem>(std::string("The special war found no stage row: ") + e.what());
        return std::nullopt;
    }
}

void ResumeWar() {
    GameContext& game = Contexts::sharedInstance().game();
    SetPause(game, false);
    ResetSkillTimers(game);
}

// Behind the closed curtain: the field and the hero go, the finger marker comes, the camera looks
// at the raid area and the raid clock is set, paused until the curtain has opened.
void StartWar() {
    Contexts& contexts = Contexts::sharedInstance();
    GameContext& game = contexts.game();
    // The callback may come frames after the request. If the phase is no longer Starting by then,
    // for instance because the progress was reset, the field is left alone.
    if (SpecialWarExtensions::GetPhase(game) != Phase::Starting) {
        Dbg::LogWarning<EnterSpecialWarSystem>("The special war's start was abandoned before its curtain closed");
        return;
    }
    if (GameEntity* hero = game.heroEntity()) hero->isDestroyed(true);
    // Pickups go together with the hero they may be flying to, whether spreading, in flight or
    // lying free.
    DestroyAll(game, ecs::AnyOf(GameMatcher::Board(), GameMatcher::CollectibleProduct(), GameMatcher::Minion(),
                                GameMatcher::SpawnCollectibleProduct(), GameMatcher::CollectCollectibleProduct(),
                                GameMatcher::Enemy()));
    // The touch handlers do nothing without this marker, so its life from here to EndWar also
    // bounds the swiping. It starts undragged.
    GameEntity* finger = game.CreateEntity();
    finger->AddPosition(Vector3{});
    finger->AddFinger(false);
    finger->AddPrefab(EnterSpecialWarSystem::FINGER_PREFAB);
    if (GameEntity* camera = game.cameraEntity()) camera->ReplacePosition(EnterSpecialWarSystem::CAMERA_POSITION);
    const auto raidTime = FromStageRow(contexts, [](int stage) { return StageExtensions::GetCollectTimer(stage); });
    // Without a stage row the clock starts at 0 and runs out on the first unpaused frame, so the
    // war still reaches its normal end.
    game.SetSpecialWar(raidTime.value_or(0.0f));
    SpecialWarExtensions::SetPhase(game, Phase::Running);
    // Pausing has to come before the curtain call: with no curtain ResumeWar runs inside it, and a
    // later pause would leave play stopped.
    SetPause(game, true);
    PlayCurtain(false, ResumeWar);
}

// Grants the contents of the chest `chestId` and shows them.
void OpenChest(const std::string& chestId) {
    ConfigEntity* chest = ConfigManager::GetConfig(chestId);
    if (chest == nullptr || !chest->hasChestConfig()) {
        Dbg::LogError<ExitSpecialWarSystem>("The won chest " + chestId + " has no record with ChestConfig");
        return;
    }
    // One data object passes through every content function and then goes to the popup. A chest
    // without a function list grants nothing but still shows the popup.
    FunctionData data;
    data.source = ExitSpecialWarSystem::CHEST_SOURCE;
    data.item = chest->uniqueId().id;
    if (const auto& functions = chest->chestConfig().contentFunctions)
        for (const auto& function : *functions)
            if (function) function->Execute(&data);
    UIHelper::ShowRewardPopup(chestId, {&data}, nullptr);
}

void FinishWar(const std::string& reward) {
    GameContext& game = Contexts::sharedInstance().game();
    SetPause(game, false);
    // From here a new start is accepted. The reward is empty after a lost war, or after a win
    // whose stage row was not found, and then no chest opens.
    SpecialWarExtensions::SetPhase(game, Phase::None);
    if (!reward.empty()) OpenChest(reward);
}

// Behind the closed curtain: the war ends (a win advances the stage), the hero is back and what is
// left of the raid goes.
void EndWar(bool isWin) {
    Contexts& contexts = Contexts::sharedInstance();
    GameContext& game = contexts.game();
    if (SpecialWarExtensions::GetPhase(game) != Phase::Exiting) {
        Dbg::LogWarning<ExitSpecialWarSystem>("The special war's end was abandoned before its curtain closed");
        return;
    }
    // Flagging the war makes IsRunning false, while the phase stays Exiting until FinishWar, so
    // new starts are still refused as the curtain opens.
    if (GameEntity* war = game.specialWarEntity()) war->isDestroyed(true);
    std::string reward;
    if (isWin) {
        // The reward must be read before the stage moves on, or the next stage's chest would be
        // given. A win on stage 1 takes the reward of stage 1 and leaves stage 2 with a kill count
        // of 0.
        reward = FromStageRow(contexts, [](int stage) {
                     return StageExtensions::GetStageRewardId(stage);
                 }).value_or(std::string());
        if (contexts.meta().hasStage()) contexts.meta().ReplaceStage(contexts.meta().stage().currentStage + 1, 0);
    }
    // The new hero survives the clearing below because that matcher does not name Hero.
    LevelExtensions::CreateHero(ExitSpecialWarSystem::HERO_POSITION, false);
    DestroyAll(game, ecs::AnyOf(GameMatcher::Board(), GameMatcher::CollectibleGold(), GameMatcher::Finger(),
                                GameMatcher::CollectibleProduct(), GameMatcher::Minion(),
                                GameMatcher::SpawnCollectibleProduct(), GameMatcher::CollectCollectibleProduct(),
                                GameMatcher::SpecialEnemy(), GameMatcher::HeroDeadPosition()));
    ResetSkillTimers(game);
    // The reward is captured by value since the callback can run long after this function has
    // returned.
    PlayCurtain(false, [reward] { FinishWar(reward); });
}

}  // namespace

// ---- start and end ------------------------------------------------------------------------------

EnterSpecialWarSystem::EnterSpecialWarSystem(Contexts& contexts)
    : ecs::ReactiveSystem<GameEntity>(contexts.game(), ecs::Added(GameMatcher::EnterSpecialWar())),
      contexts_(contexts) {}

void EnterSpecialWarSystem::Execute(std::vector<GameEntity*>& entities) {
    GameContext& game = contexts_.game();
    for (GameEntity* request : entities) {
        // Flagged before the test, so a dropped request is consumed too. Of two requests in one
        // batch the first sets Starting and the second is then dropped as busy.
        request->isDestroyed(true);
        if (SpecialWarExtensions::IsBusy(game)) {
            Dbg::LogWarning<EnterSpecialWarSystem>("A special war is under way: the start request is dropped");
            continue;
        }
        SpecialWarExtensions::SetPhase(game, Phase::Starting);
        PlayCurtain(true, StartWar);
    }
}

ExitSpecialWarSystem::ExitSpecialWarSystem(Contexts& contexts)
    : ecs::ReactiveSystem<GameEntity>(contexts.game(), ecs::Added(GameMatcher::ExitSpecialWar())),
      contexts_(contexts) {}

void ExitSpecialWarSystem::Execute(std::vector<GameEntity*>& entities) {
    GameContext& game = contexts_.game();
    for (GameEntity* request : entities) {
        const bool isWin = request->exitSpecialWar().isWin;
        request->isDestroyed(true);
        // The war entity lives on until the curtain has closed, so IsRunning alone would let a
        // second end through; the phase test stops it. An end is accepted in Running as well as in
        // Ending.
        if (!SpecialWarExtensions::IsRunning(game) || SpecialWarExtensions::GetPhase(game) == Phase::Exiting) {
            Dbg::LogWarning<ExitSpecialWarSystem>("No special war is left to end: the end request is dropped");
            continue;
        }
        SpecialWarExtensions::SetPhase(game, Phase::Exiting);
        // Play may have been resumed during the wait after the clock, so it is paused again here.
        SetPause(game, true);
        PlayCurtain(true, [isWin] { EndWar(isWin); });
    }
}

// ---- the raid -----------------------------------------------------------------------------------

CheckSpecialWarSystem::CheckSpecialWarSystem(Contexts& contexts) : contexts_(contexts) {}

void CheckSpecialWarSystem::Execute() {
    GameContext& game = contexts_.game();
    if (!SpecialWarExtensions::IsRunning(game) || !Playing(game)) return;
    const Phase phase = SpecialWarExtensions::GetPhase(game);
    // Play can be resumed during the wait with the clock at 0. Without this test the end would
    // then be queued again on each such frame.
    if (phase == Phase::Ending || phase == Phase::Exiting) return;
    // A raid of 1 s at 1/16 s a frame stays above 0 for 15 frames and runs out in the 16th. Paused
    // frames do not count.
    const float t = game.specialWar().timer - DeltaTime();
    if (t > 0.0f) {
        game.ReplaceSpecialWar(t);
        return;
    }
    game.ReplaceSpecialWar(0.0f);
    SpecialWarExtensions::SetPhase(game, Phase::Ending);
    SetPause(game, true);
    ActionQueue& queue = GameServices::ActionQueue()->DefaultQueue();
    // The wait sits on the action queue and not on the raid clock, so it passes although play is
    // paused.
    queue.Push(std::make_shared<WaitForSecondsAction>(END_DELAY));
    queue.Push(std::make_shared<CallbackAction>([] {
        Contexts::sharedInstance().game().CreateEntity()->AddExitSpecialWar(true);
        return true;
    }));
}

GenerateGoldSystem::GenerateGoldSystem(Contexts& contexts) : contexts_(contexts) {}

void GenerateGoldSystem::Execute() {
    GameContext& game = contexts_.game();
    if (!SpecialWarExtensions::IsRunning(game) || !Playing(game)) return;
    timer_ -= DeltaTime();
    if (timer_ > 0.0f) return;
    // The timer restarts at the full interval and drops the overshoot, so the spacing is rounded
    // up to whole frames. At 1/16 s a frame, 0.3 s takes 5 frames, or 0.3125 s.
    timer_ = GENERATE_INTERVAL;
    GameEntity* coin = game.CreateEntity();
    coin->AddPosition(BoardExtentions::GetRandomGoldGeneratePosition());
    coin->isCollectibleGold(true);
    coin->AddPrefab(COIN_PREFAB);
}

// ---- touch collection ---------------------------------------------------------------------------

CollectGoldSystem::CollectGoldSystem(Contexts& contexts) : AbstractInputSystem(contexts), game_(contexts.game()) {}

void CollectGoldSystem::OnDown(InputEntity& inputEntity) {
    if (!game_.hasFinger()) return;
    game_.ReplaceFinger(true);
    Collect(inputEntity);
}

void CollectGoldSystem::OnUpdate(InputEntity& inputEntity) {
    if (game_.hasFinger()) Collect(inputEntity);
}

void CollectGoldSystem::OnUp(InputEntity& /*inputEntity*/) {
    if (game_.hasFinger()) game_.ReplaceFinger(false);
}

void CollectGoldSystem::Collect(InputEntity& inputEntity) {
    GameEntity* camera = game_.cameraEntity();
    // Only a running war is asked for, not unpaused play, so coins can still be swiped up during
    // the wait after the clock.
    if (!SpecialWarExtensions::IsRunning(game_) || camera == nullptr) return;
    const Vector2 screen = inputEntity.inputData().screenPosition;
    const Vector3 w = InputExtensions::GetWorldPositionWithOffset(*camera, screen);
    // The marker moves before the user interface test, so it follows the touch even where nothing
    // is collected. The same point is the centre of the collecting circle.
    game_.fingerEntity()->ReplacePosition(w);
    if (engine::TouchInput::IsScreenPointOverUi(screen)) return;
    // A paid coin is only flagged and may still be found by a later touch, so flagged ones are
    // left out.
    const auto isCoin = [](GameEntity& e) { return e.isCollectibleGold() && !e.isDestroyed(); };
    engine::Camera* uiCamera = CameraController::UICamera();
    for (GameEntity* coin : InputExtensions::GetObjects({w.x, w.y}, isCoin, COLLECT_RADIUS, coins_)) {
        if (coin->isDestroyed()) continue;  // listed again for a second collider
        // Without a UI camera the coin is paid all the same, just with no flyer. The flyer starts
        // at the coin's place in that camera's viewport.
        if (uiCamera != nullptr) {
            const Vector3 viewport = uiCamera->WorldToViewportPoint(coin->position().value);
            FlyingObjectHelper::CreateCurrencyFlyingObjects(Vector2{viewport.x, viewport.y}, Constants::Currency::GOLD,
                                                            1.0, FLYER_LAYER, FLYER_SCALE);
        }
        CurrencyExtensions::AddCurrency(Constants::Currency::GOLD, 1.0);
        coin->isDestroyed(true);
    }
}
