/*
 * Holds the frame clock as static values that AdvanceFrame moves on together, with scaled and
 * unscaled time kept side by side.
 */
#include "platform/engine/Time.h"

#include <cmath>

namespace engine {

void Time::timeScale(float scale) {
    // NaN needs the isfinite test, since NaN < 0 is false.
    if (!std::isfinite(scale) || scale < 0.0f) return;
    timeScale_ = scale;
}

void Time::fixedDeltaTime(float seconds) {
    if (!std::isfinite(seconds) || seconds <= 0.0f) return;
    fixedDeltaTime_ = seconds;
}

void Time::AdvanceFrame(float unscaledDelta, double realtimeSinceStartup) {
    // A bad delta still counts as a frame, but adds no time.
    if (!std::isfinite(unscaledDelta) || unscaledDelta < 0.0f) unscaledDelta = 0.0f;
    ++frameCount_;
    unscaledDeltaTime_ = unscaledDelta;
    // With scale 0.5, a 0.02 s frame adds 0.01 to time_.
    deltaTime_ = unscaledDelta * timeScale_;
    unscaledTime_ += unscaledDelta;
    time_ += deltaTime_;
    realtimeSinceStartup_ = realtimeSinceStartup;
}

void Time::Reset() {
    frameCount_ = 0;
    deltaTime_ = 0.0f;
    unscaledDeltaTime_ = 0.0f;
    time_ = 0.0;
    unscaledTime_ = 0.0;
    realtimeSinceStartup_ = 0.0;
    timeScale_ = 1.0f;
    fixedDeltaTime_ = 0.02f;
}

}  // namespace engine
