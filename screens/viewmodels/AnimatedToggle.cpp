/*
 * Keeps a switch's value and its looks in step. A click runs OnClicked, which goes through
 * SetValue and then raises the event; SetValue ends any running slide and either places the knob
 * or starts a new slide. Both ways take the end position from TargetX.
 */
#include "screens/viewmodels/AnimatedToggle.h"

#include <cmath>

#include "platform/engine/Time.h"

void AnimatedToggle::ResolvePaths() {
    // A reference that is already set wins over its path. A failed lookup leaves it empty, and the
    // next SetValue tries again.
    if (!backgroundImage && !backgroundImagePath.empty())
        if (engine::SceneObject* o = engine::PersistentCalls::FindTarget(sceneObject(), backgroundImagePath))
            backgroundImage = o->GetBehaviour<engine::Image>();
    if (!toggleImage && !toggleImagePath.empty())
        toggleImage = engine::PersistentCalls::FindTarget(sceneObject(), toggleImagePath);
}

void AnimatedToggle::Awake() {
    ResolvePaths();
    button = GetBehaviour<engine::Button>();
    if (engine::Button* b = button.get()) clickHandle_ = b->onClick.AddListener([this] { OnClicked(); });
}

void AnimatedToggle::OnDestroy() {
    // The listener captures this, so it must not outlive the switch.
    if (engine::Button* b = button.get()) b->onClick.RemoveListener(clickHandle_);
}

void AnimatedToggle::OnClicked() {
    SetValue(!isOn);
    onChange.Invoke(&sceneObject(), isOn);
}

void AnimatedToggle::SetValue(bool value) {
    ResolvePaths();
    isOn = value;
    // Without this, a quick second click would leave two routines pulling the knob towards
    // opposite ends.
    StopRoutine(slide_);
    slide_ = {};
    if (!sceneObject().activeInHierarchy()) {
        Place();
        return;
    }
    if (engine::Image* background = backgroundImage.get()) background->color = isOn ? onColor : offColor;
    slide_ = StartRoutine(Slide(TargetX()));
}

// For a background 160 wide and a knob 60 wide, on is 160 - 60 - 5 = 95 and off is 5. A missing
// rect counts as width 0.
float AnimatedToggle::TargetX() const {
    if (!isOn) return KNOB_MARGIN;
    const engine::Image* background = backgroundImage.get();
    const engine::SceneObject* knob = toggleImage.get();
    const engine::RectTransform* backgroundRect =
        background ? engine::RectTransform::Of(background->sceneObject()) : nullptr;
    const engine::RectTransform* knobRect = knob ? engine::RectTransform::Of(*knob) : nullptr;
    const float backgroundWidth = backgroundRect ? backgroundRect->rect().width : 0.0f;
    const float knobWidth = knobRect ? knobRect->rect().width : 0.0f;
    return backgroundWidth - knobWidth - KNOB_MARGIN;
}

void AnimatedToggle::Place() {
    if (engine::Image* background = backgroundImage.get()) background->color = isOn ? onColor : offColor;
    if (engine::SceneObject* knob = toggleImage.get())
        if (engine::RectTransform* rect = engine::RectTransform::Of(*knob)) {
            engine::Vector2 at = rect->anchoredPosition();
            at.x = TargetX();
            rect->anchoredPosition(at);
        }
}

engine::Routine AnimatedToggle::Slide(float target) {
    while (true) {
        // Looked up again each frame because the knob may go away between frames; the slide then
        // just ends.
        engine::SceneObject* knob = toggleImage.get();
        engine::RectTransform* rect = knob ? engine::RectTransform::Of(*knob) : nullptr;
        if (rect == nullptr) co_return;
        engine::Vector2 at = rect->anchoredPosition();
        const float remaining = std::fabs(target - at.x);
        const float direction = target >= at.x ? 1.0f : -1.0f;
        const float step = animationSpeed * engine::Time::deltaTime();
        // Lands exactly on the target instead of passing it: from 0 towards 95 in steps of 30 the
        // knob reaches 30, 60 and 90, then 95 rather than 120.
        if (remaining == 0.0f || step >= remaining) {
            at.x = target;
            rect->anchoredPosition(at);
            co_return;
        }
        at.x += direction * step;
        rect->anchoredPosition(at);
        co_await engine::WaitNextFrame();
    }
}
