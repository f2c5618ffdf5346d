/*
 * Carries a request from ChangeGameState to ActiveGameState by flags, where the flag one system
 * sets triggers another. The systems run in the reverse of the pipeline's order, so a flag set in
 * one frame is acted on in the next. With an active state the frames are: 1 Exiting, 2 Entering, 3
 * Exited, 4 Entered, 5 the swap; with none, Entering, Entered and the swap take three. The old run
 * is reset on Exiting and the new one built on Entering. Behind a curtain, GameStateTransition
 * holds the pipeline at Entering until the animation clears it.
 */
#include "battle/gamestate/GameStateSystems.h"

#include <memory>

#include <fmt/format.h>

#include "battle/camera/CameraExtensions.h"
#include "battle/level/LevelExtensions.h"
#include "core/constants/Constants.h"
#include "core/logging/Dbg.h"
#include "ecs/events/Contexts.h"
#include "ecs/gen/GameApi.gen.h"
#include "ecs/gen/MetaApi.gen.h"
#include "gameui/hud/GameStateTransitionUI.h"
#include "meta/currency/CurrencyExtensions.h"
#include "platform/ecs/EntityRef.h"
#include "platform/engine/Time.h"
#include "ui/framework/UIManager.h"
#include "ui/layers/UIBasePanels.h"

namespace {

// The pipeline's progress lines: "[frame] <step> <state entity>".
template <class System>
void LogStep(const char* step, const GameEntity& state) {
    Dbg::Log<System>(fmt::format("[{}] {} {}", engine::Time::frameCount(), step, state.ToString()));
}

// An entity comes to match in two ways: it starts entering without the transition flag, or it is
// already entering and loses that flag. The second is how the end of a curtain animation sets the
// pipeline going again.
ecs::Matcher<GameEntity> EnteringWithoutTransition() {
    return ecs::AllOf(GameMatcher::ChangeGameState(), GameMatcher::OnEnteringGameState())
        .NoneOf(GameMatcher::GameStateTransition());
}

// No active state, or the active state has finished exiting.
bool ActiveStateIsGoneOrExited(GameContext& game) {
    GameEntity* active = game.activeGameStateEntity();
    return active == nullptr || active->isOnExitedGameState();
}

}  // namespace

// --- UpdateActiveGameStateSystem -----------------------------------------------------------------

UpdateActiveGameStateSystem::UpdateActiveGameStateSystem(Contexts& contexts)
    : ecs::ReactiveSystem<GameEntity>(
          contexts.game(), ecs::Added(ecs::AllOf(GameMatcher::ChangeGameState(), GameMatcher::OnEnteredGameState()))),
      game_(contexts.game()) {}

bool UpdateActiveGameStateSystem::Filter(GameEntity& entity) {
    return entity.isChangeGameState() && entity.isOnEnteredGameState();
}

// The old state is destroyed before the new one is flagged, so that two entities never hold
// ActiveGameState. Clearing ChangeGameState is what ends the pending request and lets
// RestartSystem accept another.
void UpdateActiveGameStateSystem::Execute(std::vector<GameEntity*>& entities) {
    if (GameEntity* active = game_.activeGameStateEntity()) active->Destroy();
    GameEntity* state = entities.front();
    state->isActiveGameState(true);
    state->isChangeGameState(false);
    state->isOnEnteringGameState(false);
    state->isOnEnteredGameState(false);
}

// --- CompleteEnteringNewGameStateSystem ------------------------------------------------------------

CompleteEnteringNewGameStateSystem::CompleteEnteringNewGameStateSystem(Contexts& contexts)
    : ecs::ReactiveSystem<GameEntity>(
          contexts.game(), {ecs::Added(EnteringWithoutTransition()), ecs::Added(GameMatcher::OnExitedGameState())}),
      game_(contexts.game()) {}

// When a state is active, the entering event comes too early and is dropped here.
// CompleteExitingActiveGameStateSystem marks that state as exited later in the same frame, and
// this second trigger brings the system back in the next one. With no active state the entering
// event is enough.
bool CompleteEnteringNewGameStateSystem::Filter(GameEntity& /*entity*/) { return ActiveStateIsGoneOrExited(game_); }

void CompleteEnteringNewGameStateSystem::Execute(std::vector<GameEntity*>& /*entities*/) {
    // The exit trigger is not tied to a request, so there may be none to complete.
    GameEntity* request = game_.changeGameStateEntity();
    if (request == nullptr) return;
    request->isOnEnteredGameState(true);
    LogStep<CompleteEnteringNewGameStateSystem>("Entered", *request);
}

// --- CompleteExitingActiveGameStateSystem ----------------------------------------------------------

CompleteExitingActiveGameStateSystem::CompleteExitingActiveGameStateSystem(Contexts& contexts)
    : ecs::ReactiveSystem<GameEntity>(contexts.game(), ecs::Added(EnteringWithoutTransition())),
      game_(contexts.game()) {}

// Turns the event away when there is no active state to finish. Execute relies on this and uses
// the active state without a check of its own.
bool CompleteExitingActiveGameStateSystem::Filter(GameEntity& /*entity*/) {
    GameEntity* active = game_.activeGameStateEntity();
    return active != nullptr && active->isOnExitingGameState();
}

void CompleteExitingActiveGameStateSystem::Execute(std::vector<GameEntity*>& /*entities*/) {
    GameEntity* active = game_.activeGameStateEntity();
    active->isOnExitedGameState(true);
    LogStep<CompleteExitingActiveGameStateSystem>("Exited", *active);
}

// --- StartEnteringNewGameStateSystem ---------------------------------------------------------------

StartEnteringNewGameStateSystem::StartEnteringNewGameStateSystem(Contexts& contexts)
    : ecs::ReactiveSystem<GameEntity>(
          contexts.game(), {ecs::Added(GameMatcher::ChangeGameState()), ecs::Added(GameMatcher::OnExitingGameState())}),
      game_(contexts.game()) {}

// The first trigger serves a change with no active state, which enters at once. Otherwise that
// event is refused, because the active state is not exiting yet, and the OnExitingGameState
// trigger starts the entry a frame later.
bool StartEnteringNewGameStateSystem::Filter(GameEntity& /*entity*/) {
    if (game_.changeGameStateEntity() == nullptr) return false;
    GameEntity* active = game_.activeGameStateEntity();
    return active == nullptr || active->isOnExitingGameState();
}

void StartEnteringNewGameStateSystem::Execute(std::vector<GameEntity*>& /*entities*/) {
    GameEntity* request = game_.changeGameStateEntity();
    request->isOnEnteringGameState(true);
    LogStep<StartEnteringNewGameStateSystem>("Entering", *request);
    StartRun();
}

// Runs a frame after ResetRun when a state was left, so the cleanup pass has had its turn at the
// old hero before a new one is made.
void StartEnteringNewGameStateSystem::StartRun() {
    CameraExtensions::LockCamera(game_);
    LevelExtensions::CreateHero(Vector3{0, 4, 0}, firstStart_);
    game_.CreateEntity()->isGenerateWave(true);
    if (std::unique_ptr<UIBasePanels> panels = UIBasePanels::Load(LEVEL_PANELS)) panels->LoadBasePanels(true);
    // Cleared only after CreateHero has been given it: the first run passes true, every later one
    // false.
    firstStart_ = false;
}

// --- StartExitingActiveGameStateSystem -------------------------------------------------------------

StartExitingActiveGameStateSystem::StartExitingActiveGameStateSystem(Contexts& contexts)
    : ecs::ReactiveSystem<GameEntity>(contexts.game(), ecs::Added(GameMatcher::ChangeGameState())),
      game_(contexts.game()),
      meta_(contexts.meta()) {}

// With no active state there is nothing to leave, and no reset is made before the first run.
bool StartExitingActiveGameStateSystem::Filter(GameEntity& entity) {
    return entity.isChangeGameState() && game_.activeGameStateEntity() != nullptr;
}

void StartExitingActiveGameStateSystem::Execute(std::vector<GameEntity*>& /*entities*/) {
    GameEntity* active = game_.activeGameStateEntity();
    active->isOnExitingGameState(true);
    LogStep<StartExitingActiveGameStateSystem>("Exiting", *active);
    ResetRun();
}

// Puts stage, wave, level, XP, camera and skills back to their starting values and marks the old
// run's entities. Marking does not remove them: they stay until the cleanup pass, so systems later
// in this frame can still meet them. The skill timers are kept and set to 0. The three loops share
// one buffer, so each must end before the next fills it.
void StartExitingActiveGameStateSystem::ResetRun() {
    if (GameEntity* hero = game_.heroEntity()) hero->isDestroyed(true);
    meta_.ReplaceStage(1, 0);
    if (GameEntity* camera = game_.cameraEntity()) camera->ReplacePosition(Vector3{0, 0, -10});
    meta_.ReplaceWave(1);
    meta_.ReplacePlayerLevel(1);
    CurrencyExtensions::SetCurrency(meta_, Constants::Currency::XP, 0);
    if (GameEntity* leap = game_.leapSkillEntity()) leap->ReplaceSkill(false);
    if (GameEntity* fireball = game_.fireballSkillEntity()) fireball->ReplaceSkill(false);
    for (GameEntity* skill : game_.GetGroup(GameMatcher::SkillTimer()).GetEntities(buffer_))
        skill->ReplaceSkillTimer(0);
    for (GameEntity* enemy : game_.GetGroup(GameMatcher::Enemy()).GetEntities(buffer_)) enemy->isDestroyed(true);
    const auto leftovers = ecs::AnyOf(GameMatcher::CollectibleGold(), GameMatcher::CollectibleProduct(),
                                      GameMatcher::SpawnCollectibleProduct(), GameMatcher::CollectCollectibleProduct(),
                                      GameMatcher::Board(), GameMatcher::Minion());
    for (GameEntity* entity : game_.GetGroup(leftovers).GetEntities(buffer_)) entity->isDestroyed(true);
}

// --- GameStateSystems ------------------------------------------------------------------------------

GameStateSystems::GameStateSystems(Contexts& contexts) {
    // The order matters. If StartExitingActiveGameStateSystem came before
    // StartEnteringNewGameStateSystem, both would act in one frame, and the new hero would be
    // created while the old one was only marked for destruction.
    Add(std::make_unique<UpdateActiveGameStateSystem>(contexts));
    Add(std::make_unique<CompleteEnteringNewGameStateSystem>(contexts));
    Add(std::make_unique<CompleteExitingActiveGameStateSystem>(contexts));
    Add(std::make_unique<StartEnteringNewGameStateSystem>(contexts));
    Add(std::make_unique<StartExitingActiveGameStateSystem>(contexts));
}

// --- The transition curtain ------------------------------------------------------------------------

namespace {

// Clears GameStateTransition on the state when it is still the same entity.
void ClearTransition(ecs::EntityRef<GameEntity> state) {
    if (GameEntity* e = state.get()) e->isGameStateTransition(false);
}

}  // namespace

EnteringTransitionGameStateSystem::EnteringTransitionGameStateSystem(Contexts& contexts)
    : ecs::ReactiveSystem<GameEntity>(contexts.game(), ecs::Added(ecs::AllOf(GameMatcher::OnEnteringGameState(),
                                                                             GameMatcher::TransitionGameState()))) {}

bool EnteringTransitionGameStateSystem::Filter(GameEntity& entity) {
    return entity.isOnEnteringGameState() && entity.hasTransitionGameState();
}

void EnteringTransitionGameStateSystem::Execute(std::vector<GameEntity*>& entities) {
    for (GameEntity* request : entities) {
        // The animation may end frames later, when the request could be gone. The callback
        // therefore holds a reference that is checked on use, not the bare pointer.
        ecs::EntityRef<GameEntity> ref = request;
        auto* curtain = UIManager::GetModule<GameStateTransitionUI>();
        if (curtain == nullptr) {
            // Without a curtain the change goes on uncovered rather than waiting for good.
            ClearTransition(ref);
            continue;
        }
        // Until the callback runs, the request still has GameStateTransition and does not match
        // EnteringWithoutTransition, so neither the old state's exit nor the new one's entry is
        // completed before the curtain has appeared.
        curtain->AnimateAppear([ref] { ClearTransition(ref); });
    }
}

EnteredTransitionGameStateSystem::EnteredTransitionGameStateSystem(Contexts& contexts)
    : ecs::ReactiveSystem<GameEntity>(contexts.game(), ecs::Added(ecs::AllOf(GameMatcher::OnEnteredGameState(),
                                                                             GameMatcher::TransitionGameState()))) {}

bool EnteredTransitionGameStateSystem::Filter(GameEntity& entity) {
    return entity.isOnEnteredGameState() && entity.hasTransitionGameState();
}

void EnteredTransitionGameStateSystem::Execute(std::vector<GameEntity*>& entities) {
    for (GameEntity* request : entities) {
        GameEntity* next = request->transitionGameState().nextGameStateEntity;
        // The next state may have been destroyed while the curtain was appearing. It is then
        // skipped, and the request itself still becomes the active state.
        if (next == nullptr || !next->isEnabled()) {
            Dbg::LogWarning<EnteredTransitionGameStateSystem>("The next state of a transition is gone");
            continue;
        }
        // Starts a second pass of the pipeline, in which the request is the state to leave and the
        // next state the one to enter. For the rest of this frame both hold ChangeGameState;
        // UpdateActiveGameStateSystem, first in GameStateSystems, takes it from the request in the
        // next frame before the other steps look up the single holder.
        next->isChangeGameState(true);
        // Holds the next state at Entering until the curtain has disappeared. It has no
        // TransitionGameState from ChangeGameStateWithTransition, so its entry does not raise the
        // curtain again.
        next->isGameStateTransition(true);
        ecs::EntityRef<GameEntity> ref = next;
        auto* curtain = UIManager::GetModule<GameStateTransitionUI>();
        if (curtain == nullptr) {
            // With no animation to wait for, the flag is cleared at once; left set, it would keep
            // the next state from ever completing its entry.
            ClearTransition(ref);
            continue;
        }
        curtain->AnimateDisappear([ref] { ClearTransition(ref); });
    }
}
