#pragma once
// The time service over the engine's wall clock and frame time.
#include "core/gameservices/ITimeService.h"
#include "core/services/AbstractService.h"

class TimeService : public AbstractService, public ITimeService {
public:
    void OnInit() override { Status = ServiceStatus::INITIALIZED; }
    void OnDestroy() override { Status = ServiceStatus::DESTROYED; }
    // Now in UTC (kind Utc), from the one injectable clock.
    engine::DateTime Now() const override;
    // The scaled time step of the current frame, in seconds.
    float DeltaTime() const override;
};
