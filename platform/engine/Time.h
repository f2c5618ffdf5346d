#pragma once
// Frame time as the running engine publishes it. Read on the main thread; the engine advances it
// at the start of every frame (see Engine::Step).
#include <cstdint>

namespace engine {

class Time {
public:
    static int frameCount() { return frameCount_; }
    // Scaled seconds of the current frame (unscaled delta times the time scale).
    static float deltaTime() { return deltaTime_; }
    static float unscaledDeltaTime() { return unscaledDeltaTime_; }
    // Scaled seconds since start-up.
    static double time() { return time_; }
    static double unscaledTime() { return unscaledTime_; }
    // Seconds of real time since the application started (advances with the real clock).
    static double realtimeSinceStartup() { return realtimeSinceStartup_; }
    static float timeScale() { return timeScale_; }
    // A negative or non-finite scale is refused (kept as it was).
    static void timeScale(float scale);
    static float fixedDeltaTime() { return fixedDeltaTime_; }
    // Seconds of scaled time per fixed step; a non-positive or non-finite value is refused.
    static void fixedDeltaTime(float seconds);

    // Engine-side: advance by one frame of `unscaledDelta` seconds, and set the real time.
    static void AdvanceFrame(float unscaledDelta, double realtimeSinceStartup);
    static void SetRealtime(double realtimeSinceStartup) { realtimeSinceStartup_ = realtimeSinceStartup; }
    // Back to the state before the first frame (tests and engine restarts).
    static void Reset();

private:
    static inline int frameCount_ = 0;
    static inline float deltaTime_ = 0.0f;
    static inline float unscaledDeltaTime_ = 0.0f;
    static inline double time_ = 0.0;
    static inline double unscaledTime_ = 0.0;
    static inline double realtimeSinceStartup_ = 0.0;
    static inline float timeScale_ = 1.0f;
    static inline float fixedDeltaTime_ = 0.02f;
};

}  // namespace engine
