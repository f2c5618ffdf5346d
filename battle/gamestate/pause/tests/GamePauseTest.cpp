// Whether play runs, and pausing and resuming in place, with and without a GameState.
#include <gtest/gtest.h>

#include <memory>

#include "battle/gamestate/pause/GamePause.h"
#include "ecs/events/Contexts.h"
#include "ecs/gen/GameApi.gen.h"

namespace {

// Runs every starting state against reading, pausing and resuming. Each row gives the expected
// IsPlaying result and the state left behind, so repeated writes, such as pausing when already
// paused, are covered too.
TEST(GamePauseTest, PlayRunsOnlyWithAnUnpausedGameStateAndWritesWithoutOneChangeNothing) {
    enum class State {
        None,
        Playing,
        Paused
    };
    struct Case {
        State state;
        void (*write)(GameContext&);  // none: only read
        bool playing;
        State after;
    };
    const Case cases[] = {
        {State::None, nullptr, false, State::None},
        {State::None, GamePause::PauseInPlace, false, State::None},
        {State::None, GamePause::Resume, false, State::None},
        {State::Playing, nullptr, true, State::Playing},
        {State::Playing, GamePause::PauseInPlace, false, State::Paused},
        {State::Playing, GamePause::Resume, true, State::Playing},
        {State::Paused, nullptr, false, State::Paused},
        {State::Paused, GamePause::PauseInPlace, false, State::Paused},
        {State::Paused, GamePause::Resume, true, State::Playing},
    };
    for (const Case& c : cases) {
        // The row index names the failing case: 4, for example, is Playing followed by
        // PauseInPlace.
        SCOPED_TRACE(static_cast<int>(&c - cases));
        // Fresh contexts for each row keep the entity count and the flag independent of earlier
        // rows.
        Contexts contexts;
        GameContext& game = contexts.game();
        // The argument is the initial isPause, so Playing starts with false and Paused with true.
        if (c.state != State::None) game.CreateEntity()->AddGameState(c.state == State::Paused);
        if (c.write) c.write(game);
        EXPECT_EQ(GamePause::IsPlaying(game), c.playing);
        EXPECT_EQ(game.hasGameState(), c.after != State::None);
        // The None rows have no component to read, so the flag is compared only when one exists.
        if (game.hasGameState()) {
            EXPECT_EQ(game.gameState().isPause, c.after == State::Paused);
        }
        EXPECT_EQ(game.count(), c.state == State::None ? 0 : 1);  // nothing created
    }
}

}  // namespace
