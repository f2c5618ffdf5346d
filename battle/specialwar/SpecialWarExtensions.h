#pragma once
// Where the one special war the game runs at a time stands. SpecialWar shows a war that runs; the
// rest is kept here, per game context: a start whose curtain has not closed yet, an end that the
// raid clock has queued, and an end whose curtains have not finished. A second start or a restart
// in any of these would break the war under way, so those requests are dropped.
#include "ecs/gen/GameFwd.gen.h"

class SpecialWarExtensions {
public:
    enum class Phase : int {
        None = 0,
        Starting,  // the start was accepted; the curtain closes before the field is cleared
        Running,  // SpecialWar exists and its clock runs
        Ending,  // the clock ran out; the end is queued
        Exiting,  // the end was accepted; its curtains have not finished
    };

    // None for a context that has no war under way.
    static Phase GetPhase(const GameContext& game);
    static void SetPhase(const GameContext& game, Phase phase);

    // SpecialWar exists and is not flagged Destroyed.
    static bool IsRunning(GameContext& game);
    // A war runs, or one of its curtains is still pending.
    static bool IsBusy(GameContext& game);
};
