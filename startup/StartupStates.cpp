/*
 * Carries the program from its first log lines to a running game, one state at a time. Each
 * OnEnter starts its state's work and sends Success, at once or later from a listener or callback,
 * which moves the machine on; OnExit then records the step. The two service states subscribe to
 * the holders' static events on entry and unsubscribe on exit. Where a failure is caught it goes
 * to StartupFailure and no event is sent, so the machine stays where it is.
 */
#include "startup/StartupStates.h"

#include <exception>
#include <string>

#include "battle/game/Game.h"
#include "battle/input/InputController.h"
#include "core/config/DataService.h"
#include "core/gameservices/ISceneService.h"
#include "core/logging/Dbg.h"
#include "saving/SaveService.h"
#include "core/services/AppServices.h"
#include "core/services/CoreSettings.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "tutorial/TutorialService.h"

namespace {
using Handler = engine::Event<>::Listener;
}

void InitializeAppStartupState::OnEnter() {
    Dbg::Log<InitializeAppStartupState>("Game Initialization Started");
    // Without the core settings asset the build number is empty rather than a failure.
    const CoreSettings* settings = CoreSettings::Instance();
    Dbg::Log<InitializeAppStartupState>("App Name: " + engine::Application::productName() +
                                        " Bundle ID: " + engine::Application::identifier() +
                                        " App Version: " + engine::Application::version() +
                                        " BuildNumber: " + (settings ? settings->buildNumber : std::string()));
    engine::Application::targetFrameRate(60);
    engine::Application::multiTouchEnabled(false);
    SendEvent(StartupStateEvent::Success);
}

void InitializeAppStartupState::OnExit() { StartupSteps::Record("InitializeAppStartupState"); }

void InitializeAppServicesStartupState::OnEnter() {
    // Subscribed before Initialize, so that the event cannot be raised while this state is not yet
    // listening.
    AppServices::OnInitialized().Add(Handler::Bind<&InitializeAppServicesStartupState::OnServicesInitialized>(this));
    try {
        AppServices::Initialize();
    } catch (const std::exception& e) {
        // Start-up stops here (the engine logs the exception); the front end is told why.
        StartupFailure::Report(std::string("the application services cannot be built: ") + e.what());
        throw;
    }
}

void InitializeAppServicesStartupState::OnExit() {
    // Bound to the same method and object as in OnEnter, which pairs the two calls. Left in place,
    // the listener would be added again when Failed leads back here, and one event would send
    // Success twice.
    AppServices::OnInitialized().Remove(Handler::Bind<&InitializeAppServicesStartupState::OnServicesInitialized>(this));
    StartupSteps::Record("InitializeAppServicesStartupState");
}

void InitializeAppServicesStartupState::OnServicesInitialized() { SendEvent(StartupStateEvent::Success); }

// The application services must be in place by now, because the game services are built over them.
void InitializeGameServicesStartupState::OnEnter() {
    GameServices::OnInitialized().Add(Handler::Bind<&InitializeGameServicesStartupState::OnServicesInitialized>(this));
    GameServices::Initialize();
}

void InitializeGameServicesStartupState::OnExit() {
    GameServices::OnInitialized().Remove(
        Handler::Bind<&InitializeGameServicesStartupState::OnServicesInitialized>(this));
    StartupSteps::Record("InitializeGameServicesStartupState");
}

void InitializeGameServicesStartupState::OnServicesInitialized() {
    SendEvent(StartupStateEvent::Success);
    Dbg::Log<InitializeGameServicesStartupState>("Initialized Game services");
}

void LoadUISceneStartupState::OnEnter() {
    GameServices::Scene()->LoadScene(
        SCENE_NAME, [this] { SendEvent(StartupStateEvent::Success); },
        [this](float progress) { CurrentProgression(progress); });
}

void LoadUISceneStartupState::OnExit() { StartupSteps::Record("LoadUISceneStartupState"); }

void LoadConfigDataStartupState::OnEnter() {
    // Only the completion callback sends Success; the error callback just reports, so a failed
    // load leaves the machine in this state.
    GameServices::Data()->configDataLoader()->Load(
        [this](int index, int count, float progress) {
            // Spreads the bar evenly over the files, whatever their size: index 2 of count 4 at
            // progress 0.5 gives (2 + 0.5) / 4 = 0.625.
            CurrentProgression((static_cast<float>(index) + progress) / static_cast<float>(count));
        },
        [this] {
            Dbg::Log<LoadConfigDataStartupState>("Config loaded");
            SendEvent(StartupStateEvent::Success);
        },
        [](const std::string& error) { StartupFailure::Report("the configuration cannot be loaded: " + error); });
}

void LoadConfigDataStartupState::OnExit() { StartupSteps::Record("LoadConfigDataStartupState"); }

// Has nothing to wait for, yet passing through still records the step in OnExit, so the funnel
// stays complete.
void LoadSaveDataStartupState::OnEnter() { SendEvent(StartupStateEvent::Success); }

void LoadSaveDataStartupState::OnExit() { StartupSteps::Record("LoadSaveDataStartupState"); }

void StartGameStartupState::OnEnter() {
    engine::SceneObject* game = engine::Engine::Current().CreateObject(GAME_OBJECT_NAME);
    game->AddBehaviour<Game>();
    game->AddBehaviour<InputController>();
    // Ends the machine, whose completion handlers run inside this call; both behaviours are
    // therefore added before it.
    SendEvent(StartupStateEvent::Success);
    // Saving goes on only after the completion handlers have run.
    GameServices::Save()->SetGameLaunched(true);
    GameServices::Tutorial()->InitializePanel();
}

void StartGameStartupState::OnExit() { StartupSteps::Record("StartGameStartupState"); }

void FailedStartupState::OnEnter() { SendEvent(StartupStateEvent::Success); }

void FailedStartupState::OnExit() { StartupSteps::Record("FailedStartupState"); }
