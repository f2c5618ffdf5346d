/*
 * Turns a value into a fill by finding the first limit above it and taking that limit and the one
 * before as the segment's ends. One of the Initialize overloads has to run first; it only stores
 * the source, and the bar changes with the next SetValue. Immediate values go straight to
 * SetPosition, while animated ones leave start, target and duration for Update, which calls
 * SetPosition each frame until the target is reached.
 */
#include "ui/flying/UIAnimatedProgressBar.h"

#include <cmath>
#include <limits>

#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "ui/easing/Easing.h"
#include "ui/flying/FlyingErrors.h"

namespace {
constexpr int INT_MAX_VALUE = std::numeric_limits<int>::max();
constexpr float NO_LIMIT = std::numeric_limits<float>::max();
}  // namespace

void UIAnimatedProgressBar::UIAnimatedProgressBarTarget::SetValue(float value) {
    // The choice is stored, so a slider assigned later does not displace an image picked here.
    if (targetType == TargetType::NotSet) {
        if (slider)
            targetType = TargetType::Slider;
        else if (image)
            targetType = TargetType::Image;
    }
    switch (targetType) {
        case TargetType::NotSet:
            engine::Log::Error("Target not set!");
            return;
        case TargetType::Image:
            if (engine::Image* i = image.get())
                i->fillAmount(value);
            else
                engine::Log::Error("Target not set!");
            return;
        case TargetType::Slider:
            if (engine::Slider* s = slider.get())
                s->value(value);
            else
                engine::Log::Error("Target not set!");
            return;
    }
    throw InvalidTargetTypeException("Invalid target type!");
}

void UIAnimatedProgressBar::Initialize(std::vector<float> limits, bool repeat) {
    const size_t n = limits.size();
    if (repeat && (n < 2 || !(limits[n - 1] > limits[n - 2]))) {
        engine::Log::Error("Animated progressbar repeats its last step only after two increasing limits");
        repeat = false;
    }
    cumulativeLimits = std::move(limits);
    repeatLast = repeat;
    sourceType = SourceType::Array;
    // A repeated step has no top index, so the cap is the largest int and FindRightIndex must not
    // loop up to it.
    maxIndex = repeatLast ? INT_MAX_VALUE : static_cast<int>(cumulativeLimits.size());
    initialized_ = true;
}

// Indices 0 to maxIndexValue - 1 are searched, from 0 again at each shown value, so the function
// runs often. It is also asked for -1 when the value lies below limit 0.
void UIAnimatedProgressBar::Initialize(std::function<float(int)> limitFunc, int maxIndexValue) {
    getLimitFunc = std::move(limitFunc);
    sourceType = SourceType::Func;
    maxIndex = maxIndexValue;
    initialized_ = true;
}

float UIAnimatedProgressBar::operator[](int index) const {
    if (initialized_ && sourceType == SourceType::Array) {
        // Gives the segment below the first limit its lower end: with a first limit of 10, the
        // value 5 fills half.
        if (index < 0) return 0.0f;
        const int n = static_cast<int>(cumulativeLimits.size());
        if (index < n) return cumulativeLimits[static_cast<size_t>(index)];
        if (!repeatLast || n < 2) return NO_LIMIT;
        const float last = cumulativeLimits[static_cast<size_t>(n - 1)];
        const float previous = cumulativeLimits[static_cast<size_t>(n - 2)];
        return last + (last - previous) * static_cast<float>(index - n + 1);
    }
    if (initialized_ && sourceType == SourceType::Func && getLimitFunc) return getLimitFunc(index);
    throw ProgressBarNotInitializedException("Animated progressbar is not initialized");
}

int UIAnimatedProgressBar::FindRightIndex(float value) const {
    const UIAnimatedProgressBar& limit = *this;
    int i = maxIndex;
    const int searched =
        sourceType == SourceType::Array ? std::min(maxIndex, static_cast<int>(cumulativeLimits.size())) : maxIndex;
    for (int k = 0; k < searched; ++k)
        if (limit[k] > value) {
            i = k;
            break;
        }
    if (i == maxIndex && sourceType == SourceType::Array && repeatLast) {
        // Beyond the array every segment has the width of the last step: count the steps.
        const int n = static_cast<int>(cumulativeLimits.size());
        const double last = cumulativeLimits[static_cast<size_t>(n - 1)];
        const double step = last - cumulativeLimits[static_cast<size_t>(n - 2)];
        // With limits 10 and 30, the value 65 gives floor(35 / 20) + 1 = 2 steps, so index 3,
        // whose limit is 70.
        const double steps = std::floor((static_cast<double>(value) - last) / step) + 1.0;
        const double guess = static_cast<double>(n - 1) + std::max(steps, 1.0);
        // Compared as doubles first, because casting a double too large for int is undefined.
        i = guess >= static_cast<double>(maxIndex) ? maxIndex : static_cast<int>(guess);
        // Single-precision limits may round across the computed step; settle on the first above
        // within a few indices (far beyond the limits, neighbouring limits round to one value).
        for (int k = 0; k < 8 && i > n && i <= maxIndex && limit[i - 1] > value; ++k) --i;
        for (int k = 0; k < 8 && i < maxIndex && limit[i] <= value; ++k) ++i;
    }
    // A value past the last limit stays in the last segment and overfills it: 75 over 10, 30, 60
    // gives (75 - 30) / 30 = 1.5.
    return std::min(i, maxIndex - 1);
}

void UIAnimatedProgressBar::SetPosition(float value) {
    const UIAnimatedProgressBar& limit = *this;
    const int right = FindRightIndex(value);
    const int left = right - 1;
    const float low = limit[left];
    const float high = limit[right];
    const float width = high - low;
    // A segment of no width counts as full once the value has reached it.
    const float position = width != 0.0f ? (value - low) / width : (value >= high ? 1.0f : 0.0f);
    currentValue = value;
    targetObject.SetValue(position);
    // Raised before the indices below change, so a listener still reads the previous segment from
    // the fields.
    OnValueChanged.Invoke(value - low, width);
    if (left != currentLeftIndex) {
        currentLeftIndex = left;
        currentRightIndex = left + 1;
        OnLimitsChanged.Invoke(left, left + 1);
    }
}

void UIAnimatedProgressBar::SetValue(float value, bool animated) {
    if (!std::isfinite(value)) {
        engine::Log::Error("Animated progressbar cannot show a value that is not finite");
        return;
    }
    if (!initialized_) throw ProgressBarNotInitializedException("Animated progressbar is not initialized");
    if (!animated || value == currentValue) {
        // Also an animation to the value already shown: it has nothing to run.
        isAnimating = false;
        start = value;
        target = value;
        currentDuration = 0.0f;
        duration = 0.0f;
        SetPosition(value);
        return;
    }
    target = value;
    start = currentValue;
    currentDuration = 0.0f;
    // Distance in value units, not seconds. It is above zero here because equal values returned
    // earlier, so Update can divide by it.
    duration = std::fabs(value - currentValue);
    isAnimating = true;
}

void UIAnimatedProgressBar::Update() {
    if (!isAnimating) return;
    const UIAnimatedProgressBar& limit = *this;
    const float width = std::fabs(limit[currentRightIndex] - limit[currentLeftIndex]);
    // Scaling by the shown segment's width makes each segment take equal time. From 5 to 25 over
    // limits 10 and 30, a quarter second at speed 1 adds 2.5 of 20, which shows 7.5.
    currentDuration += engine::Time::deltaTime() * width * speed;
    // A segment of no width is crossed at once.
    const float ratio = width > 0.0f ? currentDuration / duration : 1.0f;
    float value = Easing::Lerp(start, target, ratio);
    if (ratio >= 1.0f) {
        value = target;
        // Cleared before SetPosition raises its events, so an animation started by a listener is
        // not switched off here.
        isAnimating = false;
    }
    SetPosition(value);
}
