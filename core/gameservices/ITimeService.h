#pragma once
// The clock of the game logic: the wall-clock time in UTC and the frame's scaled time step.
#include "core/services/IService.h"
#include "platform/engine/DateTime.h"

class ITimeService : public virtual IService {
public:
    virtual engine::DateTime Now() const = 0;
    virtual float DeltaTime() const = 0;
};
