/*
 * Play starts one routine that samples both curves by elapsed time, and its handle tells whether a
 * pulse runs. Stop and a cancelling Play end that routine from outside.
 */
#include "screens/widgets/ScaleAnimation.h"

#include <algorithm>

#include "platform/engine/Time.h"

namespace {

// The last key's time serves as the curve's length, 0 without keys.
float LastKeyTime(const engine::AnimationCurve& curve) {
    return curve.keys().empty() ? 0.0f : curve.keys().back().time;
}

}  // namespace

engine::SceneObject& ScaleAnimation::Target() {
    if (!target) target = &sceneObject();
    return *target.get();
}

void ScaleAnimation::Play() {
    if (!sceneObject().activeInHierarchy()) return;
    Target();
    if (pulse_.valid()) {
        if (!cancelOnReplay) return;
        StopRoutine(pulse_);
        pulse_ = {};
    }
    pulse_ = StartRoutine(Pulse());
}

void ScaleAnimation::Stop() {
    if (pulse_.valid()) StopRoutine(pulse_);
    pulse_ = {};
    // A stopped routine never reaches its own reset, so the scale is restored here.
    Target().transform().localScale({1.0f, 1.0f, 1.0f});
}

engine::Routine ScaleAnimation::Pulse() {
    do {
        Target().transform().localScale({1.0f, 1.0f, 1.0f});
        const float xDuration = LastKeyTime(xCurve);
        const float yDuration = LastKeyTime(yCurve);
        float t = 0.0f;
        // The longer curve sets the length. With ends at 0.5 and 0.25, t = 0.4 reads the shorter
        // one at 0.25.
        while (t < xDuration || t < yDuration) {
            Target().transform().localScale(
                {xCurve.Evaluate(std::min(t, xDuration)), yCurve.Evaluate(std::min(t, yDuration)), 1.0f});
            co_await engine::WaitNextFrame();
            t += engine::Time::deltaTime();
        }
        Target().transform().localScale({1.0f, 1.0f, 1.0f});
        // A looping pulse over empty curves would never yield; it waits a frame between cycles.
        if (loop && xDuration <= 0.0f && yDuration <= 0.0f) co_await engine::WaitNextFrame();
    } while (loop);
    // Lets the next Play start afresh instead of counting as a replay.
    pulse_ = {};
}
