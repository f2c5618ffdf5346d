/*
 * Shows or hides a text by scaling its characters one after another. Appear and Disappear only
 * choose the direction, timing and easing; Run ends whatever was playing and builds a new sequence
 * on the text's animator.
 */
#include "screens/widgets/AnimatedText.h"

#include <algorithm>

// Runs from 0 to 1 but rises above 1 near the end: with s = 1, t = 0.75 gives 1.03125.
float AnimatedText::OutBack(float t, float s) {
    const float u = t - 1.0f;
    return 1.0f + (s + 1.0f) * u * u * u + s * u * u;
}

// The mirror image, dipping below 0 first: with s = 1, t = 0.25 gives -0.03125. Going from 1 to 0,
// that swells a character slightly before it shrinks.
float AnimatedText::InBack(float t, float s) { return (s + 1.0f) * t * t * t - s * t * t; }

// Finds the text and its animator on first use, adding an animator if there is none. Without a
// text it returns null, and Run then does nothing, onComplete included.
engine::TextAnimator* AnimatedText::Animator() {
    if (!target) target = GetBehaviour<engine::Text>();
    engine::Text* text = target.get();
    if (text == nullptr) return nullptr;
    if (!animator_) {
        engine::TextAnimator* found = text->GetBehaviour<engine::TextAnimator>();
        animator_ = found != nullptr ? found : text->sceneObject().AddBehaviour<engine::TextAnimator>();
    }
    return animator_.get();
}

void AnimatedText::Appear(std::function<void()> onComplete) {
    Run(0.0f, 1.0f, APPEAR_SECONDS, APPEAR_SPREAD, APPEAR_HOLD, true, std::move(onComplete));
}

void AnimatedText::Disappear(std::function<void()> onComplete) {
    Run(1.0f, 0.0f, DISAPPEAR_SECONDS, DISAPPEAR_SPREAD, 0.0f, false, std::move(onComplete));
}

void AnimatedText::Run(float from, float to, float seconds, float spread, float hold, bool outBack,
                       std::function<void()> onComplete) {
    engine::TextAnimator* animator = Animator();
    if (animator == nullptr) return;
    // Old tweens would otherwise keep writing the same character scales as the new ones.
    engine::Tween::Kill(*animator);
    if (sequence) sequence->Kill();
    sequence = std::make_unique<engine::TweenSequence>(*animator);
    const int n = animator->characterCount();
    const engine::TweenEase ease = outBack ? engine::TweenEase([](float t) { return OutBack(t, OVERSHOOT); })
                                           : engine::TweenEase([](float t) { return InBack(t, OVERSHOOT); });
    engine::ObjectRef<engine::TextAnimator> ref(animator);
    // Every character, each inserted at its share of the spread (n + 1 shares).
    for (int i = 0; i < n; ++i) {
        // Set now because a later character's tween starts only after its delay; until then it
        // would show its previous scale.
        animator->SetCharScale(i, {from, from, from});
        // Four characters start at 0, 1/5, 2/5 and 3/5 of the spread.
        const float at = std::min(static_cast<float>(i) / static_cast<float>(n + 1), 1.0f) * spread;
        sequence->Insert(at, from, to, seconds, ease, [ref, i](float v) {
            if (engine::TextAnimator* a = ref.get()) a->SetCharScale(i, {v, v, v});
        });
    }
    sequence->AppendInterval(hold);
    sequence->OnComplete(std::move(onComplete));
    sequence->Play();
}
