#pragma once
// The first application service: owns the persistent scene object "HostService" and its
// HostController, to which every listener and routine operation forwards. Needs a running engine.
// Once the host is destroyed, listener changes do nothing and starting a routine throws
// engine::DestroyedObjectException.
#include <functional>

#include "core/services/AbstractService.h"
#include "core/services/HostController.h"
#include "core/services/IHostService.h"
#include "platform/engine/Object.h"

class HostService : public AbstractService, public IHostService {
public:
    HostService();

    // Ready at once.
    void OnInit() override;
    // Destroys the host's scene object (when it still exists); its routines take no further step.
    void OnDestroy() override;

    void AddPauseListener(FlagListener listener) override;
    void RemovePauseListener(const FlagListener& listener) override;
    void AddFocusListener(FlagListener listener) override;
    void RemoveFocusListener(const FlagListener& listener) override;
    void AddUpdateListener(Listener listener) override;
    void RemoveUpdateListener(const Listener& listener) override;
    void AddFixedUpdateListener(Listener listener) override;
    void RemoveFixedUpdateListener(const Listener& listener) override;
    void AddApplicationQuitListener(Listener listener) override;
    void RemoveApplicationQuitListener(const Listener& listener) override;
    engine::RoutineHandle AttachRoutine(engine::Routine routine) override;
    void KillRoutine(engine::RoutineHandle handle) override;
    void DelayedCall(float seconds, std::function<void()> action) override;
    void DelayedCallByFrame(float frames, std::function<void()> action) override;

    // The controller, or none once the host is destroyed.
    HostController* controller() const { return Live(); }

private:
    HostController* Live() const { return destroyed_ ? nullptr : controller_.get(); }
    HostController& Checked() const;

    engine::ObjectRef<HostController> controller_;
    bool destroyed_ = false;
};
