#include "battle/gamestate/GameStateContextExtensions.h"

#include "ecs/gen/GameApi.gen.h"

GameEntity* GameStateContextExtensions::ChangeGameState(GameContext& game) {
    GameEntity* request = game.CreateEntity();
    request->isChangeGameState(true);
    return request;
}

bool GameStateContextExtensions::IsChangePending(GameContext& game) {
    return game.GetGroup(GameMatcher::ChangeGameState()).count() > 0;
}
