/*
 * Both fades go through Begin, which finds the group, stops a running fade and starts a routine
 * that moves the alpha frame by frame. The stored handle doubles as the sign that a fade runs.
 */
#include "screens/widgets/FadeAnimation.h"

#include "platform/engine/Time.h"

void FadeAnimation::FadeIn() { Begin(1.0f, fadeInDuration, false); }

void FadeAnimation::FadeOut() { Begin(0.0f, fadeOutDuration, disableOnFadeOut); }

void FadeAnimation::Begin(float end, float fullDuration, bool deactivate) {
    if (!canvasGroup) canvasGroup = GetBehaviour<engine::CanvasGroup>();
    engine::CanvasGroup* group = canvasGroup.get();
    if (group == nullptr) return;
    // With no fade running, the start is the opposite end whatever the alpha is now.
    float start = 1.0f - end;
    float duration = fullDuration;
    if (fade_.valid()) {
        // Fading in from a, 1 − a is left to cover; fading out, a.
        start = group->alpha;
        // A fade-out of 0.25 s taken up at alpha 0.4 lasts 0.1 s, so the speed stays the same.
        duration = fullDuration * (end > 0.5f ? 1.0f - start : start);
        StopRoutine(fade_);
        fade_ = {};
    }
    group->sceneObject().SetActive(true);
    fade_ = StartRoutine(Fade(start, end, duration, deactivate));
}

engine::Routine FadeAnimation::Fade(float start, float end, float duration, bool deactivate) {
    engine::CanvasGroup* group = canvasGroup.get();
    if (group == nullptr) co_return;
    group->alpha = start;
    float t = 0.0f;
    while (t < duration) {
        group->alpha = start + (end - start) * t / duration;
        co_await engine::WaitNextFrame();
        t += engine::Time::deltaTime();
        // The group may have been destroyed during the wait, so it is looked up again.
        group = canvasGroup.get();
        if (group == nullptr) co_return;
    }
    group->alpha = end;
    fade_ = {};
    if (deactivate) group->sceneObject().SetActive(false);
}
