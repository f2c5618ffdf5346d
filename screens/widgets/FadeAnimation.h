#pragma once
// Fades a canvas group in or out over scaled time. A fade started while another runs continues
// from the alpha reached, for the share of its duration that is left to cover.
#include "platform/engine/Canvas.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

class FadeAnimation : public engine::Behaviour {
public:
    engine::ObjectRef<engine::CanvasGroup> canvasGroup;
    float fadeInDuration = 0.25f;
    float fadeOutDuration = 0.25f;
    bool disableOnFadeOut = true;

    void FadeIn();
    void FadeOut();
    bool isFading() const { return fade_.valid(); }

private:
    void Begin(float end, float fullDuration, bool deactivate);
    engine::Routine Fade(float start, float end, float duration, bool deactivate);

    engine::RoutineHandle fade_{};
};
