/*
 * Drives start-up through a state machine built when the behaviour wakes. Each state's success
 * leads to the next, a failure leads to the Failed state, and the end transition out of StartGame
 * completes the machine. Two listeners carry the results outward: one passes progress to the
 * splash screen, the other closes it and announces completion.
 */
#include "startup/Init.h"

#include "saving/LoadPlayerDataStartupState.h"
#include "startup/AppLoadFunnelEventController.h"
#include "startup/StartupScriptFunctions.h"
#include "startup/StartupStates.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EventSystem.h"
#include "screens/splash/SplashScreenViewModel.h"

void Init::Awake() {
    KeepOneEventSystem();
    RegisterStartupScriptFunctions();
    // Added before the machine starts, so the reporter is already listening when the first state
    // finishes.
    sceneObject().AddBehaviour<AppLoadFunnelEventController>();
    BuildMachine();
    fsm_->Start();
}

void Init::KeepOneEventSystem() {
    // One system on another object is enough to give up the scene's own, so the loop stops at the
    // first it finds.
    for (engine::EventSystem* system : engine::Engine::Current().FindBehaviours<engine::EventSystem>()) {
        if (&system->sceneObject() == eventSystem) continue;
        engine::Destroy(eventSystem);
        eventSystem = nullptr;
        break;
    }
    // Reached with a non-null pointer only when no other system was found.
    if (eventSystem != nullptr) eventSystem->SetActive(true);
}

void Init::BuildMachine() {
    fsm_ = std::make_unique<Machine>();
    // Attached before Start() is called, because start-up may run a long way inside that call.
    fsm_->OnCompleted.Add(engine::Event<Machine*>::Listener::Bind<&Init::OnCompleted>(this));
    fsm_->AddState(StartupState::InitializeApp, std::make_unique<InitializeAppStartupState>(), true);
    fsm_->AddState(StartupState::InitializeAppServices, std::make_unique<InitializeAppServicesStartupState>(), false);
    fsm_->AddState(StartupState::InitializeGameServices, std::make_unique<InitializeGameServicesStartupState>(), false);
    fsm_->AddState(StartupState::LoadUIScene, std::make_unique<LoadUISceneStartupState>(), false);
    fsm_->AddState(StartupState::LoadConfigData, std::make_unique<LoadConfigDataStartupState>(), false);
    fsm_->AddState(StartupState::LoadSaveData, std::make_unique<LoadSaveDataStartupState>(), false);
    fsm_->AddState(StartupState::LoadPlayerData, std::make_unique<LoadPlayerDataStartupState>(), false);
    fsm_->AddState(StartupState::StartGame, std::make_unique<StartGameStartupState>(), false);
    fsm_->AddState(StartupState::Failed, std::make_unique<FailedStartupState>(), false);

    fsm_->AddAnyTransition(StartupStateEvent::Fail, StartupState::Failed);
    // Leaving Failed with success resumes at InitializeAppServices, so a retry does not repeat
    // InitializeApp.
    fsm_->AddTransition(StartupState::Failed, StartupStateEvent::Success, StartupState::InitializeAppServices);
    // Relies on the enumerators being consecutive in start-up order: each state is linked to its
    // value plus one. A state inserted into this range joins the chain by itself but still needs
    // its own AddState above.
    for (int k = static_cast<int>(StartupState::InitializeApp); k <= static_cast<int>(StartupState::LoadPlayerData);
         ++k)
        fsm_->AddTransition(static_cast<StartupState>(k), StartupStateEvent::Success, static_cast<StartupState>(k + 1));
    fsm_->AddEndTransition(StartupState::StartGame, StartupStateEvent::Success);

    // The reporter refers to the machine, so fsm_ must exist first; being declared earlier, it is
    // also destroyed later.
    progression_ = std::make_unique<Progression>(*fsm_);
    // Goes one state further than the transition loop, since StartGame counts towards progress but
    // has an end transition and no successor.
    for (int k = static_cast<int>(StartupState::InitializeApp); k <= static_cast<int>(StartupState::StartGame); ++k)
        progression_->RegisterState(static_cast<StartupState>(k));
    progression_->OnProgression.Add(
        engine::Event<Progression*, const FSMProgressionEventArgs&>::Listener::Bind<&Init::OnProgression>(this));
}

void Init::OnProgression(Progression* /*sender*/, const FSMProgressionEventArgs& e) {
    // The splash screen is optional; without one, start-up runs on and progress is simply not
    // shown.
    if (splashScreen == nullptr) return;
    splashScreen->Current(e.current);
    splashScreen->Max(e.max);
}

void Init::OnCompleted(Machine* /*sender*/) {
    if (splashScreen != nullptr) splashScreen->Close();
    InitializationCompleted().Invoke(this);
    // Recorded after the event is raised, so the step's time includes its handlers. Without a
    // reporter the step is skipped.
    if (AppLoadFunnelEventController* funnel = AppLoadFunnelEventController::Instance())
        funnel->AddStep("InitializationCompleted");
}
