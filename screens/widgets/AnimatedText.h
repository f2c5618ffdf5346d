#pragma once
// A text whose characters pop in one after another (scale 0 to 1 with an overshoot) and shrink away
// again, through its per-character animator and one tween sequence at a time.
#include <functional>
#include <memory>

#include "platform/engine/Graphics.h"
#include "platform/engine/Object.h"
#include "platform/engine/TextAnimator.h"
#include "platform/engine/Tween.h"

class AnimatedText : public engine::Behaviour {
public:
    static constexpr float APPEAR_SECONDS = 0.25f;
    static constexpr float APPEAR_SPREAD = 0.6f;
    static constexpr float APPEAR_HOLD = 0.5f;
    static constexpr float DISAPPEAR_SECONDS = 0.15f;
    static constexpr float DISAPPEAR_SPREAD = 1.0f;
    static constexpr float OVERSHOOT = 5.0f;

    engine::ObjectRef<engine::Text> target;
    std::unique_ptr<engine::TweenSequence> sequence;

    void Appear(std::function<void()> onComplete);
    void Disappear(std::function<void()> onComplete);

    // The eases of the pop: out-back and in-back with an overshoot.
    static float OutBack(float t, float overshoot);
    static float InBack(float t, float overshoot);

private:
    engine::TextAnimator* Animator();
    void Run(float from, float to, float seconds, float spread, float hold, bool outBack,
             std::function<void()> onComplete);

    engine::ObjectRef<engine::TextAnimator> animator_;
};
