/*
 * Starts a clip, then runs a routine that waits for the clip's length and reports completion.
 * Every early exit of Play also calls the completion, so a frame waiting on it is not held up by a
 * missing clip.
 */
#include "ui/transitions/UIAnimationTransition.h"

#include "platform/engine/Log.h"

void UIAnimationTransition::Play(const std::string& clipName, std::function<void()> onComplete) {
    if (clipName.empty()) {
        if (onComplete) onComplete();
        return;
    }
    if (!anim) anim = GetBehaviour<engine::Animation>();
    engine::Animation* animation = anim.get();
    if (!animation) engine::Log::Error("UIAnimationTransition on " + sceneObject().name() + " has no animation");
    const engine::AnimationClip* clip = animation ? animation->GetClip(clipName) : nullptr;
    if (!clip || !animation->Play(clipName)) {
        // Nothing to wait for: the frame goes on instead of waiting for ever.
        if (animation && !clip)
            engine::Log::Error("UIAnimationTransition on " + sceneObject().name() + " has no clip " + clipName);
        if (onComplete) onComplete();
        return;
    }
    routine_ = StartRoutine(Wait(clip->length, onComplete));
    // Without a running routine nothing would ever report the end, so it is reported here; Wait
    // received a copy of the callback, which leaves this one usable.
    if (!routine_.valid() && onComplete) onComplete();
}

engine::Routine UIAnimationTransition::Wait(float seconds, std::function<void()> onComplete) {
    co_await engine::WaitSeconds(seconds);
    // Cleared before the callback, which may start another transition and store a new handle.
    routine_ = {};
    if (onComplete) onComplete();
}

void UIAnimationTransition::CancelTransition() {
    StopRoutine(routine_);
    routine_ = {};
}
