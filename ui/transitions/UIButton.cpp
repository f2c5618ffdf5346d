/*
 * Animates a button's scale on press and release, with one routine handle shared by both
 * directions so that a new event replaces the run in progress. A release also plays the sound and
 * sends the first-session event, once the game services exist.
 */
#include "ui/transitions/UIButton.h"

#include "core/handlers/AnalyticsHandlerService.h"
#include "core/handlers/EffectHandlerService.h"
#include "core/services/AppServices.h"
#include "platform/engine/Time.h"
#include "platform/engine/UiControls.h"
#include "services/analytics/IAnalyticsService.h"

void UIButton::Awake() {
    if (!target) target = &sceneObject();
}

void UIButton::OnEnable() {
    // Disabling may have cut a run short, so the scale is put back to full size.
    if (engine::SceneObject* t = target.get()) t->transform().localScale(engine::Vector3::one());
}

void UIButton::OnPointerDown(engine::PointerEventData& /*eventData*/) {
    // Two runs would write the same scale in turn, so the old one is stopped first.
    StopRoutine(routine_);
    isDown = true;
    routine_ = StartRoutine(Scale(engine::Vector3::one(), downScale, downTime, downEasing));
}

void UIButton::OnPointerUp(engine::PointerEventData& /*eventData*/) {
    StopRoutine(routine_);
    routine_ = {};
    if (!isDown) return;
    routine_ = StartRoutine(Scale(downScale, engine::Vector3::one(), upTime, upEasing));
    // The sound and the first-session report go through the game services, which exist only
    // once start-up has built them.
    if (!GameServices::IsInitialized()) return;
    GameServices::EffectHandler()->PlayStandartEffect(effectType, 1.0f, 1.0f);
    if (AppServices::Analytics()->GetSessionIndex() == 1)
        GameServices::AnalyticsHandler()->SendFTUEEvent(ClickName() + "_clicked");
}

std::string UIButton::ClickName() const {
    std::string name;
    if (const engine::Button* button = GetBehaviour<engine::Button>())
        name = button->onClick.GetPersistentMethodName(0);
    // A handler called "select" says nothing about which button was used, so the object's name
    // stands in.
    if (name.empty() || name == "select") name = sceneObject().name();
    return name;
}

engine::Routine UIButton::Scale(engine::Vector3 start, engine::Vector3 end, float duration, Easing::EaseType easeType) {
    // Held in a local reference, so a change of target during the run does not split it between
    // two objects.
    engine::ObjectRef<engine::SceneObject> scaled = target.get() ? target : engine::ObjectRef(&sceneObject());
    scaled->transform().localScale(start);
    float elapsed = 0.0f;
    while (elapsed < duration) {
        const float e = Easing::Ease(easeType, 0.0f, 1.0f, elapsed / duration);
        // The target may have been destroyed during the wait for the last frame.
        if (!scaled) co_return;
        // With the default press, half way through 0.05 s gives 1 + (0.9 - 1) * 0.5 = 0.95 for x
        // and y; z stays 1 until the end value is set.
        scaled->transform().localScale({start.x + (end.x - start.x) * e, start.y + (end.y - start.y) * e, 1.0f});
        elapsed += engine::Time::deltaTime();
        co_await engine::WaitNextFrame();
    }
    if (scaled) scaled->transform().localScale(end);
    routine_ = {};
}
