#pragma once
// The behaviour on the host's persistent scene object. Each dispatch calls a snapshot of its
// listener list in the order the listeners were added: a listener removed during a dispatch is
// still called in it, one added is first called in the next. A list never holds a listener twice.
// An exception from a listener ends that dispatch (the engine logs it); the next one runs normally.
#include <functional>
#include <vector>

#include "core/services/IHostService.h"
#include "platform/engine/Behaviour.h"

class HostController : public engine::Behaviour {
public:
    using FlagListener = IHostService::FlagListener;
    using Listener = IHostService::Listener;

    void AddPauseListener(FlagListener listener);
    void RemovePauseListener(const FlagListener& listener);
    void AddFocusListener(FlagListener listener);
    void RemoveFocusListener(const FlagListener& listener);
    void AddUpdateListener(Listener listener);
    void RemoveUpdateListener(const Listener& listener);
    void AddFixedUpdateListener(Listener listener);
    void RemoveFixedUpdateListener(const Listener& listener);
    void AddApplicationQuitListener(Listener listener);
    void RemoveApplicationQuitListener(const Listener& listener);

    // Starts `routine` on this behaviour; its first step runs inside the call. Routines end with
    // the host's scene object.
    engine::RoutineHandle AttachRoutine(engine::Routine routine);
    void KillRoutine(engine::RoutineHandle handle);

    // Routines, not started: wait `seconds` of scaled frame time, then call `action`.
    engine::Routine DelayedCall(float seconds, std::function<void()> action);
    // Wait for ceil(frames) frame ends (none when frames <= 0), then call `action`.
    engine::Routine DelayedCallByFrame(float frames, std::function<void()> action);

    // The host is going away: no routine takes a further step and no listener is called again.
    void Shutdown();

protected:
    void Update() override;
    void FixedUpdate() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationQuit() override;

private:
    std::vector<FlagListener> pauseListeners;
    std::vector<FlagListener> focusListeners;
    std::vector<Listener> updateListeners;
    std::vector<Listener> fixedUpdateListeners;
    std::vector<Listener> quitListeners;
    // Snapshots: the frame and fixed-step dispatches share `buffer`.
    std::vector<Listener> buffer;
    std::vector<FlagListener> pauseBuffer;
    std::vector<FlagListener> focusBuffer;
};
