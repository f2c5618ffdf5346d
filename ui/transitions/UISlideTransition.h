#pragma once
// Slides the frame's rect: its anchored position eases between the pairs of points.
#include "platform/engine/Math.h"
#include "platform/engine/RectTransform.h"
#include "ui/transitions/UIEaseTransition.h"

class UISlideTransition : public UIEaseTransition<engine::Vector2> {
public:
    // The rect of its object, taken when registered (or at the first value set before).
    engine::RectTransform* rectTransform = nullptr;

    void OnRegistered() override { rectTransform = engine::RectTransform::Of(sceneObject()); }

protected:
    engine::Vector2 CalculateNewValue(const engine::Vector2& start, const engine::Vector2& target,
                                      float ease) const override {
        return {start.x + (target.x - start.x) * ease, start.y + (target.y - start.y) * ease};
    }
    void SetValue(const engine::Vector2& value) override;
};
