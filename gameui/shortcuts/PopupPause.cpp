/*
 * Sets the pause flag on the shared game context's GameState, either by writing the component's
 * field or by replacing the component.
 */
#include "gameui/shortcuts/PopupPause.h"

#include "ecs/events/Contexts.h"
#include "ecs/gen/GameApi.gen.h"

void PopupPause::SetInPlace(bool isPause) {
    GameContext& game = Contexts::sharedInstance().game();
    if (game.hasGameState()) game.gameState().isPause = isPause;
}

void PopupPause::Replace(bool isPause) {
    GameContext& game = Contexts::sharedInstance().game();
    if (game.hasGameState()) game.ReplaceGameState(isPause);
}
