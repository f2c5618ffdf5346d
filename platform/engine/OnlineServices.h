#pragma once
// The engine's online services: their initialisation state and its asynchronous start.
//
// The state starts Uninitialized. Initialize() moves it to Initializing and finishes after
// initializationFrames() frames (counted at the posted-work step of each frame, so 1 means the
// next frame), or inside the call when that is 0; on finishing the state is Initialized and every
// waiting callback runs on the main thread with no error. A failure set with
// SetInitializationFailure makes the start end with Uninitialized and an
// OnlineServicesException handed to the callbacks. Calls while initialising add a callback to
// the waiting ones; once initialised the callback runs at once. Each new engine starts from
// Uninitialized (a relaunch); the frame count and the failure are settings kept until the
// process state is reset. Main thread only.
#include <exception>
#include <functional>
#include <string>

namespace engine {

enum class OnlineServicesState {
    Uninitialized,
    Initializing,
    Initialized
};

class OnlineServices {
public:
    // `error` is null on success.
    using Completion = std::function<void(std::exception_ptr error)>;

    static OnlineServicesState state();
    // For tests: sets the state directly (waiting callbacks are dropped).
    static void SetState(OnlineServicesState state);

    static void Initialize(Completion onDone = {});

    // 1 by default; a negative value counts as 0.
    static int initializationFrames();
    static void initializationFrames(int frames);
    // The next starts fail with this message (empty: they succeed).
    static void SetInitializationFailure(std::string message);

    // Engine-side: back to Uninitialized with nothing waiting (a new engine) / and the settings
    // back to their defaults (process reset).
    static void Restart();
    static void Reset();
};

}  // namespace engine
