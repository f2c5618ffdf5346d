#pragma once
// A straight eased flight at a constant speed from the record's start to its end on the canvas,
// following the end while it moves. A speed of 0 or less arrives at once.
#include "ui/easing/Easing.h"
#include "ui/flying/FlyingObject.h"

class DefaultFlyingObject : public FlyingObject<FlyingObjectData> {
public:
    // Canvas units per second of scaled time.
    float speed = 0.0f;
    Easing::EaseType easeType = Easing::EaseType::Lerp;

protected:
    engine::Routine Fly(std::shared_ptr<FlyingObjectData> data, std::function<void()> onReached) override;
};
