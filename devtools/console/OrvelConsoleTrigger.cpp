/*
 * Toggles the console's window from a key, polled in each Update, or from three taps on a button.
 * OnClick counts the taps and restarts a countdown; Update runs the countdown down and forgets the
 * taps when it ends. Awake finds the button and pins it to the corner the settings name, and
 * without a button the key still works.
 */
#include "devtools/console/OrvelConsoleTrigger.h"

#include "devtools/console/OrvelConsole.h"
#include "devtools/console/OrvelConsoleSettings.h"
#include "platform/engine/Input.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Template.h"
#include "platform/engine/Time.h"

void OrvelConsoleTrigger::Awake() {
    sceneObject().DontDestroyOnLoad();
    if (!button) {
        engine::SceneObject* holder = buttonPath.empty() ? &sceneObject() : sceneObject().Find(buttonPath);
        if (holder) button = holder->GetBehaviourInChildren<engine::Button>(true);
    }
    engine::Button* pressed = button.get();
    if (!pressed) return;
    clickHandle_ = pressed->onClick.AddListener([this] { OnClick(); });

    // Read once here, so a later change of the setting does not move the button.
    const TriggerPosition position = OrvelConsoleSettings::Instance().Position();
    if (position == TriggerPosition::None) {
        pressed->sceneObject().SetActive(false);
        return;
    }
    engine::Vector2 corner{1.0f, 1.0f};
    switch (position) {
        case TriggerPosition::TopLeft:
            corner = {0.0f, 1.0f};
            break;
        case TriggerPosition::TopRight:
            corner = {1.0f, 1.0f};
            break;
        case TriggerPosition::BottomRight:
            corner = {1.0f, 0.0f};
            break;
        case TriggerPosition::BottomLeft:
        case TriggerPosition::None:
            corner = {0.0f, 0.0f};
            break;
    }
    // Anchors and pivot share the corner and the offset is zero, so the button sits flush in it:
    // {1, 1} is the top right, {0, 0} the bottom left.
    if (auto* rect = dynamic_cast<engine::RectTransform*>(&pressed->sceneObject().transform())) {
        rect->anchorMin(corner);
        rect->anchorMax(corner);
        rect->pivot(corner);
        rect->anchoredPosition({0.0f, 0.0f});
    }
}

void OrvelConsoleTrigger::OnClick() {
    // Each tap restarts the full wait. With 0.5 seconds, taps at 0, 0.4 and 0.8 count as three,
    // though the last comes 0.8 after the first.
    timer = tripleTapTime;
    ++tapCount;
    if (tapCount > 2) {
        Toggle();
        timer = 0.0f;
        tapCount = 0;
    }
}

void OrvelConsoleTrigger::Update() {
    if (engine::Input::GetKeyDown(OrvelConsoleSettings::Instance().ToggleKey())) Toggle();
    if (timer > 0.0f) {
        timer -= engine::Time::unscaledDeltaTime();
        if (timer <= 0.0f) {
            timer = 0.0f;
            tapCount = 0;
        }
    }
}

void OrvelConsoleTrigger::OnDestroy() {
    if (engine::Button* pressed = button.get(); pressed && clickHandle_ >= 0)
        pressed->onClick.RemoveListener(clickHandle_);
    // A handle of -1 stands for no listener, as before Awake.
    clickHandle_ = -1;
}

void OrvelConsoleTrigger::Toggle() {
    // Until Initialize has handed over a console, the key and the taps do nothing.
    if (console) console->Toggle();
}

void RegisterOrvelConsoleBehaviours() {
    engine::BehaviourRegistry::Register<OrvelConsoleTrigger>(
        "OrvelConsoleTrigger", [](OrvelConsoleTrigger& trigger, const engine::TemplateFields& fields) {
            trigger.buttonPath = fields.String("button", trigger.buttonPath);
            trigger.tripleTapTime = fields.Float("tripleTapTime", trigger.tripleTapTime);
        });
}
