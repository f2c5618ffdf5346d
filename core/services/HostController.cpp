/*
 * Keeps one listener list per engine callback and fans each callback out to its list through a
 * snapshot. Adding and removing touch only the list, so a change made by a listener shows in the
 * next dispatch. Delayed calls are coroutines that are built here but run only after being passed
 * to AttachRoutine, which ties them to this behaviour. Shutdown ends both kinds of work at once,
 * stopping the routines and emptying the lists.
 */
#include "core/services/HostController.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace {

// Relies on the listener type's equality to spot a duplicate; adding a listener again leaves it at
// its first position.
template <class L>
void AddUnique(std::vector<L>& list, L listener) {
    if (std::find(list.begin(), list.end(), listener) == list.end()) list.push_back(std::move(listener));
}

// Erasing one match is enough because AddUnique lets no second copy in; an unknown listener is
// ignored.
template <class L>
void RemoveOne(std::vector<L>& list, const L& listener) {
    auto it = std::find(list.begin(), list.end(), listener);
    if (it != list.end()) list.erase(it);
}

// Copies `list` into `snapshot` and calls the snapshot. Each entry is copied before its call, so
// a listener that changes the lists cannot pull the one running out from under it.
template <class L, class... A>
void Dispatch(const std::vector<L>& list, std::vector<L>& snapshot, A... args) {
    if (list.empty()) return;
    snapshot.assign(list.begin(), list.end());
    for (std::size_t i = 0; i < snapshot.size(); ++i) {
        const L listener = snapshot[i];
        listener(args...);
    }
}

// The parameters are taken by value because the routine outlives the call that made it; a
// reference to the caller's action could dangle by the time the wait ends.
engine::Routine WaitThenCall(float seconds, std::function<void()> action) {
    co_await engine::WaitSeconds(seconds);
    action();
}

engine::Routine WaitFramesThenCall(float frames, std::function<void()> action) {
    // With frames = 2.5 the counters 0, 1 and 2 pass the test, which gives three waits; with 0 or
    // a negative number none passes and the action runs in the routine's first step.
    for (std::int64_t counter = 0; static_cast<double>(counter) < frames; ++counter) {
        co_await engine::WaitEndOfFrame();
    }
    action();
}

}  // namespace

void HostController::AddPauseListener(FlagListener listener) { AddUnique(pauseListeners, std::move(listener)); }
void HostController::RemovePauseListener(const FlagListener& listener) { RemoveOne(pauseListeners, listener); }
void HostController::AddFocusListener(FlagListener listener) { AddUnique(focusListeners, std::move(listener)); }
void HostController::RemoveFocusListener(const FlagListener& listener) { RemoveOne(focusListeners, listener); }
void HostController::AddUpdateListener(Listener listener) { AddUnique(updateListeners, std::move(listener)); }
void HostController::RemoveUpdateListener(const Listener& listener) { RemoveOne(updateListeners, listener); }
void HostController::AddFixedUpdateListener(Listener listener) { AddUnique(fixedUpdateListeners, std::move(listener)); }
void HostController::RemoveFixedUpdateListener(const Listener& listener) { RemoveOne(fixedUpdateListeners, listener); }
void HostController::AddApplicationQuitListener(Listener listener) { AddUnique(quitListeners, std::move(listener)); }
void HostController::RemoveApplicationQuitListener(const Listener& listener) { RemoveOne(quitListeners, listener); }

engine::RoutineHandle HostController::AttachRoutine(engine::Routine routine) {
    return StartRoutine(std::move(routine));
}

void HostController::KillRoutine(engine::RoutineHandle handle) { StopRoutine(handle); }

engine::Routine HostController::DelayedCall(float seconds, std::function<void()> action) {
    return WaitThenCall(seconds, std::move(action));
}

engine::Routine HostController::DelayedCallByFrame(float frames, std::function<void()> action) {
    return WaitFramesThenCall(frames, std::move(action));
}

void HostController::Shutdown() {
    StopAllRoutines();
    pauseListeners.clear();
    focusListeners.clear();
    updateListeners.clear();
    fixedUpdateListeners.clear();
    quitListeners.clear();
}

void HostController::Update() { Dispatch(updateListeners, buffer); }

void HostController::FixedUpdate() { Dispatch(fixedUpdateListeners, buffer); }

void HostController::OnApplicationPause(bool paused) { Dispatch(pauseListeners, pauseBuffer, paused); }

void HostController::OnApplicationFocus(bool focused) { Dispatch(focusListeners, focusBuffer, focused); }

void HostController::OnApplicationQuit() {
    // The quit dispatch uses a snapshot of its own, so it leaves the shared buffer of the frame
    // dispatches untouched.
    std::vector<Listener> snapshot;
    Dispatch(quitListeners, snapshot);
}
