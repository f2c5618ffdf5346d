/*
 * Pausing and restarting a run, each by a reactive system that answers a change in the game
 * context. Both act on the context as a whole and ignore the collected entities, so several events
 * in one frame have the effect of one. A pause strips movement at once, while a restart only files
 * a request that GameStateSystems carries out.
 */
#include "battle/game/GameStateSystem.h"
#include "battle/game/RestartSystem.h"
#include "battle/gamestate/GameStateContextExtensions.h"
#include "battle/specialwar/SpecialWarExtensions.h"
#include "core/logging/Dbg.h"
#include "ecs/events/Contexts.h"
#include "ecs/gen/GameApi.gen.h"

GameStateSystem::GameStateSystem(Contexts& contexts)
    : ecs::ReactiveSystem<GameEntity>(contexts.game(), ecs::Added(GameMatcher::GameState())), game_(contexts.game()) {}

// The value is read when the system runs, not when the change was raised: a pause set and lifted
// again before that stops nothing.
bool GameStateSystem::Filter(GameEntity& entity) { return entity.hasGameState() && entity.gameState().isPause; }

void GameStateSystem::Execute(std::vector<GameEntity*>& /*entities*/) {
    for (GameEntity* enemy : game_.GetGroup(GameMatcher::Enemy()).GetEntities(buffer_)) {
        if (enemy->hasMove()) enemy->RemoveMove();
        if (enemy->hasOpponentDetected()) enemy->RemoveOpponentDetected();
    }
    if (GameEntity* hero = game_.heroEntity(); hero != nullptr && hero->hasMove()) hero->RemoveMove();
}

RestartSystem::RestartSystem(Contexts& contexts)
    : ecs::ReactiveSystem<GameEntity>(contexts.game(), ecs::Added(GameMatcher::Restart())), game_(contexts.game()) {}

bool RestartSystem::Filter(GameEntity& entity) { return entity.isRestart(); }

void RestartSystem::Execute(std::vector<GameEntity*>& /*entities*/) {
    if (SpecialWarExtensions::IsBusy(game_))
        Dbg::LogWarning<RestartSystem>("A special war is under way: the restart is dropped");
    else if (GameStateContextExtensions::IsChangePending(game_))
        Dbg::LogWarning<RestartSystem>("A game state change is pending: the restart is dropped");
    else
        GameStateContextExtensions::ChangeGameState(game_);
    // The flag is cleared on all three paths, so a dropped restart is not kept for later and the
    // next one raises a change of its own.
    game_.isRestart(false);
}
