#pragma once
// The entry behaviour on the first scene. Its waking starts the program: it keeps one input event
// system, registers the script functions, adds the load-funnel reporter, builds the start-up
// machine with its progress reporter and starts it. Progress goes to the splash screen; when the
// machine completes, the splash closes, InitializationCompleted is raised and the funnel records
// "InitializationCompleted". Set the fields on an inactive object, then activate it.
//
//   auto* first = engine.CreateObject("Init");
//   first->SetActive(false);
//   auto* init = first->AddBehaviour<Init>();
//   init->splashScreen = splash;
//   first->SetActive(true);   // start-up runs as far as it can inside this call
#include <memory>

#include "core/fsm/FSM.h"
#include "core/fsm/FSMProgression.h"
#include "core/startupstates/StartupState.h"
#include "platform/engine/Behaviour.h"

class SplashScreenViewModel;

class Init : public engine::Behaviour {
public:
    using Machine = FSM<StartupState, StartupStateEvent>;
    using Progression = FSMProgression<StartupState, StartupStateEvent>;

    // Set in the scene: the splash screen's view model, and the first scene's own input event
    // system object (inactive there).
    SplashScreenViewModel* splashScreen = nullptr;
    engine::SceneObject* eventSystem = nullptr;

    // Raised once when start-up has completed, with this behaviour as sender; its handlers run
    // after the splash has begun to fade and before saving is switched on.
    static engine::Event<Init*>& InitializationCompleted() { return StartupEvents::InitializationCompleted(); }

    // The machine and its progress reporter, none before waking.
    Machine* machine() const { return fsm_.get(); }
    Progression* progression() const { return progression_.get(); }

protected:
    void Awake() override;

private:
    void KeepOneEventSystem();
    void BuildMachine();
    void OnProgression(Progression* sender, const FSMProgressionEventArgs& e);
    void OnCompleted(Machine* sender);

    std::unique_ptr<Machine> fsm_;
    std::unique_ptr<Progression> progression_;
};
