#pragma once
// A frame transition that eases one value of its object (an alpha, a position, a scale) from a
// start to a target when the frame appears, and along another pair when it disappears. It runs in
// unscaled time: it sets the start, waits its delay (one frame at least), then eases over its
// duration and ends exactly on the target. Cancelling leaves the value where it is, and the
// completion of a cancelled run never comes. Main thread only.
#include <functional>

#include "platform/engine/Routine.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "ui/easing/Easing.h"
#include "ui/framework/ITransition.h"
#include "ui/transitions/TransitionData.h"

template <class T>
class UIEaseTransition : public engine::Behaviour, public ITransition {
public:
    bool isManualRegistration = false;
    bool appear = true;
    T appearStart{};
    T appearTarget{};
    TransitionData appearData;
    bool disappear = true;
    T disappearStart{};
    T disappearTarget{};
    TransitionData disappearData;

    bool ManualRegistration() const override { return isManualRegistration; }
    void OnRegistered() override {}
    void OnUnregistered() override {}

    // Without `appear`, sets disappearStart and completes at once; on an inactive object completes
    // at once.
    void AnimateAppear(std::function<void()> onComplete) override {
        if (sceneObject().activeInHierarchy() && appear) {
            Run(appearStart, appearTarget, appearData, std::move(onComplete));
            return;
        }
        if (!appear) SetValue(disappearStart);
        if (onComplete) onComplete();
    }

    // Without `disappear`, sets appearTarget and completes at once.
    void AnimateDisappear(std::function<void()> onComplete) override {
        if (sceneObject().activeInHierarchy() && disappear) {
            Run(disappearStart, disappearTarget, disappearData, std::move(onComplete));
            return;
        }
        if (!disappear) SetValue(appearTarget);
        if (onComplete) onComplete();
    }

    void CancelTransition() override {
        StopRoutine(routine_);
        routine_ = {};
    }

    bool IsAnimating() const { return IsRoutineRunning(routine_); }

protected:
    virtual T CalculateNewValue(const T& start, const T& target, float ease) const = 0;
    virtual void SetValue(const T& value) = 0;

private:
    // The first step always waits (the delay), so the handle is stored before the run can end.
    void Run(T start, T target, const TransitionData& data, std::function<void()> onComplete) {
        routine_ = StartRoutine(Animate(start, target, data, std::move(onComplete)));
    }

    engine::Routine Animate(T start, T target, TransitionData data, std::function<void()> onComplete) {
        SetValue(start);
        co_await engine::WaitRealSeconds(data.delay);
        float elapsed = 0.0f;
        while (elapsed < data.duration) {
            const float n = elapsed / data.duration;
            float ease = 0.0f;
            if (data.transitionType == TransitionType::Ease)
                ease = Easing::Ease(data.easeType, 0.0f, 1.0f, n);
            else if (data.transitionType == TransitionType::Curve)
                ease = data.curve.Evaluate(n);
            SetValue(CalculateNewValue(start, target, ease));
            elapsed += engine::Time::unscaledDeltaTime();
            co_await engine::WaitNextFrame();
        }
        SetValue(target);
        routine_ = {};
        if (onComplete) onComplete();
    }

    engine::RoutineHandle routine_;
};
