/*
 * Setters store the value before they notify, so a listener reading it back gets the new one;
 * Close leaves the fading to a routine.
 */
#include "screens/splash/SplashScreenViewModel.h"

#include <algorithm>

#include "platform/engine/Routine.h"
#include "platform/engine/Time.h"

void SplashScreenViewModel::Current(double value) {
    current_ = value;
    PropertyChanged.Invoke("Current");
}

void SplashScreenViewModel::Max(double value) {
    max_ = value;
    PropertyChanged.Invoke("Max");
}

void SplashScreenViewModel::Close() {
    isBarVisible_ = false;
    opacity_ = 1.0f;
    StartRoutine(Fade());
}

engine::Routine SplashScreenViewModel::Fade() {
    co_await engine::WaitNextFrame();
    co_await engine::WaitNextFrame();
    float elapsed = 0.0f;
    while (elapsed < FADE_SECONDS) {
        elapsed += engine::Time::deltaTime();
        // After 0.25 s the opacity is 0.5; the cap keeps a long frame from taking it below 0.
        opacity_ = 1.0f - std::min(elapsed / FADE_SECONDS, 1.0f);
        co_await engine::WaitNextFrame();
    }
    opacity_ = 0.0f;
    sceneObject().SetActive(false);
}
