/*
 * Each function checks hasGameState before touching gameState(), so a context without one reads as
 * not playing and ignores writes.
 */
#include "battle/gamestate/pause/GamePause.h"

#include "ecs/gen/GameApi.gen.h"

bool GamePause::IsPlaying(GameContext& game) { return game.hasGameState() && !game.gameState().isPause; }

void GamePause::PauseInPlace(GameContext& game) {
    if (game.hasGameState()) game.gameState().isPause = true;
}

void GamePause::Resume(GameContext& game) {
    if (game.hasGameState()) game.gameState().isPause = false;
}
