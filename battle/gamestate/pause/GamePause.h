#pragma once
// The one rule for whether play runs: the isPause flag of the game context's unique GameState.
// Play runs only while a GameState exists and its flag is false; the game creates the GameState
// when it loads the player's data and keeps it for good, so before that (and in a context that
// never had one) nothing that waits for play runs. Pausing and resuming in place write the flag on
// the existing component, so no game-state event is raised; without a GameState they change
// nothing. The flag is one boolean, not a count: whoever resumes first resumes play for all.
class GameContext;

class GamePause {
public:
    static bool IsPlaying(GameContext& game);
    static void PauseInPlace(GameContext& game);
    static void Resume(GameContext& game);
};
