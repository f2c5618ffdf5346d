#pragma once
// An on/off switch: a background that takes the on or off colour and a knob that slides to the
// left (off) or right (on) end. A click on its button flips it and raises OnChange with the new
// value; SetValue alone raises nothing, so code can show a stored setting without changing it.
#include <string>

#include "platform/engine/Color.h"
#include "platform/engine/Graphics.h"
#include "platform/engine/Object.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Routine.h"
#include "platform/engine/UiControls.h"
#include "platform/engine/UiEvent.h"

class AnimatedToggle : public engine::Behaviour {
public:
    using ChangeEvent = engine::UiEvent<bool>;

    // Distance of the knob from either end of the background.
    static constexpr float KNOB_MARGIN = 5.0f;

    engine::ObjectRef<engine::Image> backgroundImage;
    engine::Color onColor{0.3f, 0.8f, 0.3f, 1.0f};
    engine::Color offColor{0.6f, 0.6f, 0.6f, 1.0f};
    // The knob's object; its rect is moved.
    engine::ObjectRef<engine::SceneObject> toggleImage;
    // Knob travel in anchored x units per second of scaled time.
    float animationSpeed = 1000.0f;
    // Found on the switch's own object when it wakes.
    engine::ObjectRef<engine::Button> button;
    bool isOn = false;
    ChangeEvent onChange;

    // From a template: paths (as persistent-call targets are looked up) of the background image's
    // object and of the knob, resolved when the switch wakes or is first set, whichever is first.
    std::string backgroundImagePath;
    std::string toggleImagePath;

    bool IsOn() const { return isOn; }
    ChangeEvent& OnChange() { return onChange; }

    // Shows `value` without raising OnChange: placed at once while the switch is inactive, else slid.
    void SetValue(bool value);
    // The button's click: flips the value and raises OnChange with it.
    void OnClicked();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void ResolvePaths();
    float TargetX() const;
    void Place();
    engine::Routine Slide(float target);

    engine::RoutineHandle slide_{};
    int clickHandle_ = 0;
};
