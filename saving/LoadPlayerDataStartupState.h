#pragma once
// The start-up state that rebuilds the player's state: the hero stats and upgrade counters from
// "hero_data", the wallet, level, wave, level statistics, purchases and metrics from "meta_data"
// (with the time spent offline applied to the recharges and infinite timers), or new-game defaults
// for a record that is absent; then the stage, the game state and the four skills, which are
// never saved. It opens the start popup and moves start-up on, after 0.35 s when start-up has
// taken less than 3.25 s of real time so far. Runs once, after the configuration is loaded.
#include "core/fsm/FSMState.h"
#include "core/startupstates/StartupState.h"

class LoadPlayerDataStartupState : public FSMState<StartupState, StartupStateEvent> {
public:
    static constexpr double QUICK_STARTUP_SECONDS = 3.25;
    static constexpr float SUCCESS_DELAY_SECONDS = 0.35f;

    void OnEnter() override;
    // Records the step "LoadPlayerDataStartupState".
    void OnExit() override;
};
