#pragma once
// The app-lifecycle host: fans the engine's frame, fixed-step, pause, focus and quit calls out to
// listener lists, runs routines stepped once per frame, and offers delayed calls. Services and
// systems that need the frame or the application's life cycle reach it only through this.
#include <functional>

#include "core/services/IService.h"
#include "platform/engine/Delegate.h"
#include "platform/engine/Routine.h"

class IHostService : public virtual IService {
public:
    // Takes true when the application is paused (pause) or gains focus (focus), false otherwise.
    using FlagListener = engine::Delegate<void(bool)>;
    using Listener = engine::Delegate<void()>;

    virtual void AddPauseListener(FlagListener listener) = 0;
    virtual void RemovePauseListener(const FlagListener& listener) = 0;
    virtual void AddFocusListener(FlagListener listener) = 0;
    virtual void RemoveFocusListener(const FlagListener& listener) = 0;
    // Called every frame.
    virtual void AddUpdateListener(Listener listener) = 0;
    virtual void RemoveUpdateListener(const Listener& listener) = 0;
    // Called every fixed physics step.
    virtual void AddFixedUpdateListener(Listener listener) = 0;
    virtual void RemoveFixedUpdateListener(const Listener& listener) = 0;
    virtual void AddApplicationQuitListener(Listener listener) = 0;
    virtual void RemoveApplicationQuitListener(const Listener& listener) = 0;

    // Starts a routine on the host; its first step runs inside this call.
    virtual engine::RoutineHandle AttachRoutine(engine::Routine routine) = 0;
    virtual void KillRoutine(engine::RoutineHandle handle) = 0;
    // Calls `action` after `seconds` of scaled frame time.
    virtual void DelayedCall(float seconds, std::function<void()> action) = 0;
    // Calls `action` after ceil(frames) frame ends; inside this call when `frames` <= 0.
    virtual void DelayedCallByFrame(float frames, std::function<void()> action) = 0;
};
