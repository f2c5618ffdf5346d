#pragma once
// The splash screen's view model: the start-up progress (`Current` of `Max`) with a change
// notification per property, and Close, which hides the bar and fades the screen out: it returns
// at once, waits two frames, fades the opacity from 1 to 0 over 0.5 s of scaled time and then
// deactivates the splash's object. The screen's widgets bind to it with the splash screen's issue.
#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Event.h"

class SplashScreenViewModel : public engine::Behaviour {
public:
    static constexpr float FADE_SECONDS = 0.5f;

    // Raised with "Current" or "Max" after that property was set.
    engine::Event<const std::string&> PropertyChanged;

    double Current() const { return current_; }
    void Current(double value);
    double Max() const { return max_; }
    void Max(double value);

    void Close();

    bool isBarVisible() const { return isBarVisible_; }
    float opacity() const { return opacity_; }

private:
    engine::Routine Fade();

    double current_ = 0.0;
    double max_ = 0.0;
    bool isBarVisible_ = true;
    float opacity_ = 1.0f;
};
