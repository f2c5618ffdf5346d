#pragma once
// Fades the frame's canvas group: its alpha eases between the pairs of values.
#include "platform/engine/Canvas.h"
#include "ui/transitions/UIEaseTransition.h"

class UIFadeTransition : public UIEaseTransition<float> {
public:
    // The canvas group of its object, taken when registered (or at the first value set before).
    engine::ObjectRef<engine::CanvasGroup> canvasGroup;

    void OnRegistered() override { canvasGroup = GetBehaviour<engine::CanvasGroup>(); }

protected:
    float CalculateNewValue(const float& start, const float& target, float ease) const override {
        return start + (target - start) * ease;
    }
    void SetValue(const float& value) override;
};
