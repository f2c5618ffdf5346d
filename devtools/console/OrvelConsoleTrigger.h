#pragma once
// The console's trigger: a small button in a corner of the screen (the settings choose which, or
// none) that opens and closes the console's window on a triple tap, each tap within
// tripleTapTime seconds of unscaled time after the one before, and the settings' toggle key,
// which does the same. It lives on the template "OrvelConsoleTrigger", created by the console's
// initialisation, and survives scene loads.
#include <string>

#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/UiControls.h"

class OrvelConsole;

class OrvelConsoleTrigger : public engine::Behaviour {
public:
    engine::ObjectRef<engine::Button> button;
    // From a template: the button's object under the trigger's ("" or absent: the first button
    // found in its children).
    std::string buttonPath;
    float tripleTapTime = 0.5f;
    OrvelConsole* console = nullptr;
    float timer = 0.0f;
    int tapCount = 0;

    // Hands it the console it toggles.
    void Initialize(OrvelConsole* consoleToToggle) { console = consoleToToggle; }
    // A tap on the button.
    void OnClick();

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Toggle();
    int clickHandle_ = -1;
};

// Registers "OrvelConsoleTrigger" with the template behaviour registry.
void RegisterOrvelConsoleBehaviours();
