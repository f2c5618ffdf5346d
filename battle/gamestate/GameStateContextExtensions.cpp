/*
 * Creates the entities that set off a change of state and tells whether one is pending. Nothing is
 * changed here: the systems of GameStateSystems react to the flags in their next run.
 */
#include "battle/gamestate/GameStateContextExtensions.h"

#include "ecs/gen/GameApi.gen.h"

GameEntity* GameStateContextExtensions::ChangeGameState(GameContext& game) {
    GameEntity* request = game.CreateEntity();
    request->isChangeGameState(true);
    return request;
}

// The next state gets no ChangeGameState here; EnteredTransitionGameStateSystem adds it once the
// request has entered. Until then the request alone drives the pipeline, and the caller may fill
// in the state returned.
GameEntity* GameStateContextExtensions::ChangeGameStateWithTransition(GameContext& game) {
    GameEntity* next = game.CreateEntity();
    GameEntity* request = game.CreateEntity();
    request->isChangeGameState(true);
    request->isGameStateTransition(true);
    request->AddTransitionGameState(next);
    return next;
}

// Counts the holders instead of fetching the single one, so it also answers while a transition's
// request and its next state both hold the flag.
bool GameStateContextExtensions::IsChangePending(GameContext& game) {
    return game.GetGroup(GameMatcher::ChangeGameState()).count() > 0;
}
