#pragma once
// Tweens: a value of an engine object (a transform's local position or scale, a UI rect's anchored
// position, a canvas group's alpha) moved to a target over a duration in scaled frame time, after
// an optional delay. Every tween advances once per frame by Time::deltaTime in the early-frame
// phase, so one made during a frame first moves in the next. When its delay has passed it takes
// the current value as its start, runs its onStart, and from then sets start + (end − start) ×
// ease(t / duration) every frame; at t ≥ duration it sets the end value exactly and runs
// onComplete. A zero duration ends in the frame it starts. A tween whose target was destroyed ends
// silently. Sequences (TweenSequence) run several value tweens from one start. Main thread only.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/engine/Canvas.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Math.h"
#include "platform/engine/SceneObject.h"

namespace engine {

// Maps the linear fraction 0..1 of a tween to its eased fraction; empty means linear.
using TweenEase = std::function<float(float)>;

struct TweenOptions {
    float delay = 0.0f;
    TweenEase ease;
    std::function<void()> onStart;
    std::function<void()> onComplete;
};

// A running tween; empty (id 0) when none was made.
struct TweenHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

class Tween {
public:
    Tween() = delete;

    static TweenHandle LocalMove(SceneObject& target, Vector3 to, float duration, TweenOptions options = {});
    static TweenHandle LocalScale(SceneObject& target, Vector3 to, float duration, TweenOptions options = {});
    // The object's UI rect (made when it has none).
    static TweenHandle AnchorPos(SceneObject& target, Vector2 to, float duration, TweenOptions options = {});
    static TweenHandle Fade(CanvasGroup& target, float to, float duration, TweenOptions options = {});
    // A number from `from` to `to` handed to `set` every frame (an ease may overshoot the ends),
    // for as long as `owner` lives; killed with the owner's tweens.
    static TweenHandle Value(const Object& owner, float from, float to, float duration, std::function<void(float)> set,
                             TweenOptions options = {});

    // Stops every tween of the target where it is, with no onComplete; the number stopped.
    // Kills by scene object cover that object's transform and rect tweens.
    static int Kill(const Object& target);
    static void Kill(TweenHandle handle);
    static bool IsTweening(const Object& target);
    static bool IsRunning(TweenHandle handle);
    // Tweens alive on the current engine (for tests and diagnostics).
    static int Count();
};

// A sequence of value tweens on one owner, each inserted at a time into the sequence, with
// intervals appended at its end; OnComplete runs when its last part has ended. Play starts it;
// Kill stops every part without completing.
class TweenSequence {
public:
    explicit TweenSequence(const Object& owner) : owner_(&owner) {}

    void Insert(float at, float from, float to, float duration, TweenEase ease, std::function<void(float)> set);
    void AppendInterval(float seconds) { duration_ += seconds > 0.0f ? seconds : 0.0f; }
    void OnComplete(std::function<void()> onComplete) { onComplete_ = std::move(onComplete); }
    void Play();
    void Kill();
    bool IsPlaying() const;
    // The length of the sequence: the end of its last part plus its intervals.
    float Duration() const { return duration_; }

private:
    struct Part {
        float at, from, to, duration;
        TweenEase ease;
        std::function<void(float)> set;
    };
    const Object* owner_;
    std::vector<Part> parts_;
    std::vector<TweenHandle> running_;
    TweenHandle end_;
    float duration_ = 0.0f;
    std::function<void()> onComplete_;
};

}  // namespace engine
