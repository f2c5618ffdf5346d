#pragma once
// Scales the frame's node: its local scale eases between the pairs of scales.
#include "platform/engine/Math.h"
#include "ui/transitions/UIEaseTransition.h"

class UIScaleTransition : public UIEaseTransition<engine::Vector3> {
protected:
    engine::Vector3 CalculateNewValue(const engine::Vector3& start, const engine::Vector3& target,
                                      float ease) const override {
        return {start.x + (target.x - start.x) * ease, start.y + (target.y - start.y) * ease,
                start.z + (target.z - start.z) * ease};
    }
    void SetValue(const engine::Vector3& value) override { transform().localScale(value); }
};
