/*
 * Fades a popup background with a coroutine that moves the canvas group's alpha once a frame. Show
 * and Hide stop the running fade before they start another, so a reversed fade continues from the
 * alpha reached so far.
 */
#include "ui/layers/UIDarkPopupBackground.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Canvas.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"

void UIDarkPopupBackground::Show(std::function<void()> callback) {
    onBackgroundClicked = std::move(callback);
    StopRoutine(fade_);
    sceneObject().SetActive(true);
    fade_ = StartRoutine(Fade(1.0f, false));
}

void UIDarkPopupBackground::Hide() {
    // Cleared before the fade, so clicks during the fade-out no longer reach the popup's callback.
    onBackgroundClicked = nullptr;
    if (!sceneObject().activeSelf()) return;
    StopRoutine(fade_);
    fade_ = StartRoutine(Fade(0.0f, true));
}

bool UIDarkPopupBackground::IsFading() const { return IsRoutineRunning(fade_); }

engine::CanvasGroup* UIDarkPopupBackground::Group() const { return GetBehaviour<engine::CanvasGroup>(); }

engine::Routine UIDarkPopupBackground::Fade(float target, bool deactivateAtEnd) {
    engine::CanvasGroup* group = Group();
    if (!group) co_return;
    const float a0 = group->alpha;
    const float direction = target - a0 >= 0.0f ? 1.0f : -1.0f;
    // Already there: the fade is over at once, and a fade-out still deactivates the object (an
    // invisible background left active would keep catching clicks).
    if (a0 == target) {
        if (deactivateAtEnd) sceneObject().SetActive(false);
        co_return;
    }
    for (;;) {
        co_await engine::WaitNextFrame();
        const float a = group->alpha;
        const float next = a + direction * fadeSpeed * engine::Time::unscaledDeltaTime();
        group->alpha = std::clamp(next, 0.0f, 1.0f);
        // True once the step covers the remaining distance. At speed 5 with frames of 0.125 s a
        // step is 0.625: from 0 the alpha goes to 0.625, then the next step would reach 1.25, so
        // it is set to exactly 1 and the fade ends.
        if (std::fabs(next - a) >= std::fabs(target - a)) {
            group->alpha = target;
            if (deactivateAtEnd) sceneObject().SetActive(false);
            co_return;
        }
    }
}
