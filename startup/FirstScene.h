#pragma once
// The scene the game opens with: the splash screen's view model on "SplashScreen", and the entry
// behaviour Init on "Init", an object activated only once Init's fields are set, so that its waking
// (start-up) runs with them. The game, the start-up tests and the benchmarks that boot the game all
// open it here.
#include <functional>

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

class Init;
class SplashScreenViewModel;

struct FirstScene {
    SplashScreenViewModel* splash = nullptr;
    Init* init = nullptr;
};

// Creates the first scene in `engine`; start-up runs as far as it can inside this call.
// `eventSystem` becomes Init's own (inactive) input event system object. `beforeWake` runs once
// both behaviours exist, before Init wakes (to listen to the splash screen from its first value).
FirstScene CreateFirstScene(engine::Engine& engine, engine::SceneObject* eventSystem = nullptr,
                            const std::function<void(const FirstScene&)>& beforeWake = {});
