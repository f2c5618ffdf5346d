/*
 * Builds the opening scene in the one order that lets start-up see a complete set of fields.
 */
#include "startup/FirstScene.h"

#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "screens/splash/SplashScreenViewModel.h"
#include "startup/Init.h"

FirstScene CreateFirstScene(engine::Engine& engine, engine::SceneObject* eventSystem,
                            const std::function<void(const FirstScene&)>& beforeWake) {
    FirstScene scene;
    scene.splash = engine.CreateObject("SplashScreen")->AddBehaviour<SplashScreenViewModel>();
    engine::SceneObject* first = engine.CreateObject("Init");
    first->SetActive(false);
    scene.init = first->AddBehaviour<Init>();
    scene.init->splashScreen = scene.splash;
    scene.init->eventSystem = eventSystem;
    // Calling an empty std::function throws, so the default argument is tested first.
    if (beforeWake) beforeWake(scene);
    first->SetActive(true);
    // Start-up has already begun by the time the caller receives these pointers.
    return scene;
}
