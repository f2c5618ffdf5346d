/*
 * Creates the scene object that carries the controller and forwards each request to it. Every
 * forward first asks for the live controller, and what happens without one depends on the request:
 * listener changes and KillRoutine are dropped quietly, while starting a routine or a delayed call
 * throws. OnDestroy shuts the controller down before it marks the service destroyed, since after
 * that mark the controller can no longer be reached from here.
 */
#include "core/services/HostService.h"

#include <utility>

#include "core/logging/Dbg.h"
#include "platform/engine/SceneObject.h"

HostService::HostService() {
    Dbg::Log<HostService>("Initializing HostService");
    engine::SceneObject* object = engine::SceneObject::Create("HostService");
    controller_ = object->AddBehaviour<HostController>();
    // Keeps the object, and with it the listeners and running routines, across scene loads.
    object->DontDestroyOnLoad();
}

// No waiting is needed, as the constructor has already built the controller.
void HostService::OnInit() { Status = ServiceStatus::INITIALIZED; }

void HostService::OnDestroy() {
    // The controller can be missing here, for example on a second call; the status is still set to
    // DESTROYED.
    if (HostController* controller = Live()) {
        // Destruction of the object waits for the end of the frame; the host's work ends now.
        controller->Shutdown();
        engine::Destroy(&controller->sceneObject());
    }
    destroyed_ = true;
    Status = ServiceStatus::DESTROYED;
}

void HostService::AddPauseListener(FlagListener listener) {
    if (auto* c = Live()) c->AddPauseListener(std::move(listener));
}
void HostService::RemovePauseListener(const FlagListener& listener) {
    if (auto* c = Live()) c->RemovePauseListener(listener);
}
void HostService::AddFocusListener(FlagListener listener) {
    if (auto* c = Live()) c->AddFocusListener(std::move(listener));
}
void HostService::RemoveFocusListener(const FlagListener& listener) {
    if (auto* c = Live()) c->RemoveFocusListener(listener);
}
void HostService::AddUpdateListener(Listener listener) {
    if (auto* c = Live()) c->AddUpdateListener(std::move(listener));
}
void HostService::RemoveUpdateListener(const Listener& listener) {
    if (auto* c = Live()) c->RemoveUpdateListener(listener);
}
void HostService::AddFixedUpdateListener(Listener listener) {
    if (auto* c = Live()) c->AddFixedUpdateListener(std::move(listener));
}
void HostService::RemoveFixedUpdateListener(const Listener& listener) {
    if (auto* c = Live()) c->RemoveFixedUpdateListener(listener);
}
void HostService::AddApplicationQuitListener(Listener listener) {
    if (auto* c = Live()) c->AddApplicationQuitListener(std::move(listener));
}
void HostService::RemoveApplicationQuitListener(const Listener& listener) {
    if (auto* c = Live()) c->RemoveApplicationQuitListener(listener);
}

// Used where dropping the request would leave the caller waiting for an action that never runs, so
// the absence is reported as an exception.
HostController& HostService::Checked() const {
    HostController* c = Live();
    if (!c) throw engine::DestroyedObjectException("The host service was destroyed; it runs no more routines");
    return *c;
}

engine::RoutineHandle HostService::AttachRoutine(engine::Routine routine) {
    return Checked().AttachRoutine(std::move(routine));
}

void HostService::KillRoutine(engine::RoutineHandle handle) {
    if (auto* c = Live()) c->KillRoutine(handle);
}

void HostService::DelayedCall(float seconds, std::function<void()> action) {
    HostController& c = Checked();
    // The controller's DelayedCall only builds the routine; attaching it is what starts the wait.
    c.AttachRoutine(c.DelayedCall(seconds, std::move(action)));
}

void HostService::DelayedCallByFrame(float frames, std::function<void()> action) {
    HostController& c = Checked();
    // Attaching runs the first step, so with frames <= 0 the action has already run when this
    // returns.
    c.AttachRoutine(c.DelayedCallByFrame(frames, std::move(action)));
}
