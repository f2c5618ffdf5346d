#pragma once
// A text that rises and fades from the record's start: its height and alpha follow two curves over
// seconds of scaled time, and it arrives when both curves have ended.
#include "platform/engine/AnimationCurve.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Graphics.h"
#include "ui/flying/FlyingObject.h"

class TextFlyingObject : public FlyingObject<TextFlyingObjectData> {
public:
    // Without them set, the first text and canvas group on the flyer's object or below it.
    engine::ObjectRef<engine::Text> text;
    engine::ObjectRef<engine::CanvasGroup> canvasGroup;
    float movementScale = 1.0f;
    engine::AnimationCurve movementCurve;
    engine::AnimationCurve alphaCurve;

protected:
    void Awake() override;
    engine::Routine Fly(std::shared_ptr<TextFlyingObjectData> data, std::function<void()> onReached) override;
};
