/*
 * Listens to the engine's touch events while enabled and writes what it hears into the shared
 * input context. The state is currentFinger_: a down sets it when it is empty, and an up of that
 * finger or an update of another one clears it. From then on updates and ups make no entities
 * until a new down arrives.
 */
#include "battle/input/InputController.h"

#include "ecs/events/Contexts.h"
#include "ecs/gen/InputApi.gen.h"

void InputController::OnEnable() {
    using Listener = engine::Event<const engine::Finger&>::Listener;
    engine::TouchInput::fingerDown().Add(Listener::Bind<&InputController::OnFingerDown>(this));
    engine::TouchInput::fingerUpdate().Add(Listener::Bind<&InputController::OnFingerUpdate>(this));
    engine::TouchInput::fingerUp().Add(Listener::Bind<&InputController::OnFingerUp>(this));
}

void InputController::OnDisable() {
    using Listener = engine::Event<const engine::Finger&>::Listener;
    // Remove binds the same methods and object as OnEnable did, so that it names the listeners
    // registered there.
    engine::TouchInput::fingerDown().Remove(Listener::Bind<&InputController::OnFingerDown>(this));
    engine::TouchInput::fingerUpdate().Remove(Listener::Bind<&InputController::OnFingerUpdate>(this));
    engine::TouchInput::fingerUp().Remove(Listener::Bind<&InputController::OnFingerUp>(this));
}

InputEntity& InputController::CreateInput(const engine::Finger& finger) {
    InputEntity* entity = Contexts::sharedInstance().input().CreateEntity();
    // The entity starts without a flag; the caller sets one, and gaining it is what the input
    // systems collect.
    entity->AddInputData(finger.lastScreenPosition, finger.screenPosition);
    return *entity;
}

void InputController::OnFingerDown(const engine::Finger& finger) {
    if (currentFinger_) return;
    currentFinger_ = finger.id;
    CreateInput(finger).isInputDown(true);
}

void InputController::OnFingerUpdate(const engine::Finger& finger) {
    if (!currentFinger_) return;
    if (*currentFinger_ == finger.id) {
        CreateInput(finger).isInputUpdate(true);
        return;
    }
    // Another finger took over: the followed touch ends where that finger is.
    CreateInput(finger).isInputUp(true);
    currentFinger_.reset();
}

void InputController::OnFingerUp(const engine::Finger& finger) {
    // Finger 0 lifting after finger 1's update has ended its touch stops here, so the touch does
    // not end twice.
    if (!currentFinger_ || *currentFinger_ != finger.id) return;
    CreateInput(finger).isInputUp(true);
    currentFinger_.reset();
}
