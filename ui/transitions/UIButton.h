#pragma once
// The press feedback every button carries: it shrinks its target on press and springs back on
// release (in scaled time), plays the tap sound on release and, in the player's first session,
// reports which button was used as "<handler or object name>_clicked". A release always sounds,
// also when the pointer left the button and no click follows. Main thread only.
#include <string>

#include "platform/engine/EventSystem.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneObject.h"
#include "ui/easing/Easing.h"

class UIButton : public engine::Behaviour, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
public:
    // The object whose local scale is animated; the button's own object when not set at wake-up.
    engine::ObjectRef<engine::SceneObject> target;
    engine::Vector3 downScale{0.9f, 0.9f, 1.0f};
    float downTime = 0.05f;
    Easing::EaseType downEasing = Easing::EaseType::Lerp;
    float upTime = 0.8f;
    Easing::EaseType upEasing = Easing::EaseType::ElasticOut;
    // The sound's resource path.
    std::string effectType = "Sounds/UI/UI-Tap";
    // Set by the first press and never cleared: a release before any press does nothing.
    bool isDown = false;

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

protected:
    void Awake() override;
    void OnEnable() override;

private:
    engine::Routine Scale(engine::Vector3 start, engine::Vector3 end, float duration, Easing::EaseType easeType);
    // The name reported in the first session: the first handler wired to the click, else the
    // object's name (also for a handler named "select").
    std::string ClickName() const;

    engine::RoutineHandle routine_;
};
