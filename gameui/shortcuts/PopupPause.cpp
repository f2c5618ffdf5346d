#include "gameui/shortcuts/PopupPause.h"

#include "battle/gamestate/pause/GamePause.h"
#include "ecs/events/Contexts.h"
#include "ecs/gen/GameApi.gen.h"

void PopupPause::SetInPlace(bool isPause) {
    GameContext& game = Contexts::sharedInstance().game();
    if (isPause)
        GamePause::PauseInPlace(game);
    else
        GamePause::Resume(game);
}

void PopupPause::Replace(bool isPause) {
    GameContext& game = Contexts::sharedInstance().game();
    if (game.hasGameState()) game.ReplaceGameState(isPause);
}
