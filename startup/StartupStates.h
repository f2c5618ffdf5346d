#pragma once
// The start-up machine's states, one class per state of StartupState (the player-data load lives
// with saving). Each one's exit records its step, its own class name, for the load funnel.
//
//   InitializeApp           logs the application's identity, 60 frames per second, no multi-touch
//   InitializeAppServices   AppServices::Initialize, on to the next state once they are ready
//   InitializeGameServices  GameServices::Initialize, likewise
//   LoadUIScene             the scene "UI", loaded additively through the scene service
//   LoadConfigData          the configuration files through the data service's loader
//   LoadSaveData            nothing: on at once
//   StartGame               "_Game" with Game; ends the machine; saving on; the tutorial's panel
//   Failed                  back to InitializeAppServices (nothing sends Fail)
#include "core/fsm/FSMState.h"
#include "core/startupstates/StartupState.h"

using StartupFSMState = FSMState<StartupState, StartupStateEvent>;

class InitializeAppStartupState : public StartupFSMState {
public:
    void OnEnter() override;
    void OnExit() override;
};

class InitializeAppServicesStartupState : public StartupFSMState {
public:
    void OnEnter() override;
    void OnExit() override;

private:
    void OnServicesInitialized();
};

class InitializeGameServicesStartupState : public StartupFSMState {
public:
    void OnEnter() override;
    void OnExit() override;

private:
    void OnServicesInitialized();
};

class LoadUISceneStartupState : public StartupFSMState {
public:
    static constexpr const char* SCENE_NAME = "UI";
    void OnEnter() override;
    void OnExit() override;
};

class LoadConfigDataStartupState : public StartupFSMState {
public:
    void OnEnter() override;
    void OnExit() override;
};

class LoadSaveDataStartupState : public StartupFSMState {
public:
    void OnEnter() override;
    void OnExit() override;
};

class StartGameStartupState : public StartupFSMState {
public:
    static constexpr const char* GAME_OBJECT_NAME = "_Game";
    void OnEnter() override;
    void OnExit() override;
};

class FailedStartupState : public StartupFSMState {
public:
    void OnEnter() override;
    void OnExit() override;
};
