#pragma once
// A progress bar over a sequence of cumulative limits (experience per level, say): it shows the fill
// inside the segment the value falls in, animates toward a new value segment by segment at `speed`
// segments per second of scaled time, and reports the segment and the value inside it.
//
// Limits come from an array (optionally repeating its last step for ever) or from a function. A
// segment of no width, and an animation to the value already shown, finish at once; the segment of
// a value beyond a repeated last step is computed, not searched. Main thread only.
#include <functional>
#include <vector>

#include "platform/engine/Event.h"
#include "platform/engine/Graphics.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/UiControls.h"

class UIAnimatedProgressBar : public engine::Behaviour {
public:
    enum class SourceType {
        Array = 0,
        Func = 1,
    };

    // What the bar fills: an image's fill amount or a slider's value.
    struct UIAnimatedProgressBarTarget {
        enum class TargetType {
            NotSet = 0,
            Image = 1,
            Slider = 2,
        };
        engine::ObjectRef<engine::Image> image;
        engine::ObjectRef<engine::Slider> slider;
        TargetType targetType = TargetType::NotSet;

        // Picks the slider, else the image, while the type is not set; logs "Target not set!" when
        // neither is; throws InvalidTargetTypeException for a type outside the enumeration.
        void SetValue(float value);
    };

    // (left index, right index) of the segment now shown.
    engine::Event<int, int> OnLimitsChanged;
    // (value inside the segment, segment width).
    engine::Event<float, float> OnValueChanged;

    UIAnimatedProgressBarTarget targetObject;
    float speed = 1.0f;
    SourceType sourceType = SourceType::Array;
    int maxIndex = 0;
    std::vector<float> cumulativeLimits;
    bool repeatLast = false;
    std::function<float(int)> getLimitFunc;
    int currentLeftIndex = 0;
    int currentRightIndex = 1;
    bool isAnimating = false;
    float start = 0.0f;
    float target = 0.0f;
    float currentValue = 0.0f;
    float currentDuration = 0.0f;
    float duration = 0.0f;

    // Array limits. Repeating the last step needs two limits of which the last is the larger; other
    // limits are logged as an error and the bar does not repeat.
    void Initialize(std::vector<float> limits, bool repeat);
    void Initialize(std::function<float(int)> limitFunc, int maxIndexValue);

    // The limit at `index` (see the top of this file); throws ProgressBarNotInitializedException
    // when no Initialize gave the bar a source.
    float operator[](int index) const;

    // Shows `value` at once, or animates toward it. A value that is not finite is logged and ignored.
    void SetValue(float value, bool animated);

protected:
    void Update() override;

private:
    // The index of the first limit above `value`, capped at maxIndex - 1.
    int FindRightIndex(float value) const;
    void SetPosition(float value);

    bool initialized_ = false;
};
