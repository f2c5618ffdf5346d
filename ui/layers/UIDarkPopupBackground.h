#pragma once
// A popup background that fades its canvas group in when shown and out when hidden, in unscaled
// time; the object is deactivated when the fade-out ends.
// In a template: {"type": "UIDarkPopupBackground", "fadeSpeed": 5, "button": "..."}.
#include <functional>

#include "platform/engine/Routine.h"
#include "ui/layers/UIPopupBackground.h"

namespace engine {
class CanvasGroup;
}

class UIDarkPopupBackground : public UIPopupBackground {
public:
    // Alpha units per second of unscaled time.
    float fadeSpeed = 5.0f;

    // Stops a running fade, activates the object and fades the alpha to 1.
    void Show(std::function<void()> onBackgroundClicked) override;
    // Clears the callback; when active, stops a running fade and fades to 0, then deactivates.
    void Hide() override;

    bool IsFading() const;

private:
    engine::Routine Fade(float target, bool deactivateAtEnd);
    engine::CanvasGroup* Group() const;

    engine::RoutineHandle fade_;
};
