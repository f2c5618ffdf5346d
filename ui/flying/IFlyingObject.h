#pragma once
// The behaviour of a flyer's template that animates one flight.
#include <functional>
#include <memory>

#include "platform/engine/Routine.h"
#include "ui/flying/FlyingObjectData.h"

class IFlyingObject {
public:
    virtual ~IFlyingObject() = default;
    // The flight as a routine; `onReached` is called once when the flyer arrives.
    virtual engine::Routine StartFlying(std::shared_ptr<FlyingObjectData> data, std::function<void()> onReached) = 0;
};
