/*
 * Writes the eased values of the fade and slide transitions to their components. A missing
 * component is logged at each write and the run carries on, so its completion still comes.
 */
#include "platform/engine/Log.h"
#include "ui/transitions/UIFadeTransition.h"
#include "ui/transitions/UISlideTransition.h"

void UIFadeTransition::SetValue(const float& value) {
    // Looked up again only while the reference is empty, which covers a value set before
    // registration.
    if (!canvasGroup) canvasGroup = GetBehaviour<engine::CanvasGroup>();
    if (engine::CanvasGroup* group = canvasGroup.get())
        group->alpha = value;
    else
        engine::Log::Error("UIFadeTransition on " + sceneObject().name() + " has no canvas group");
}

void UISlideTransition::SetValue(const engine::Vector2& value) {
    // The object's rect may have been replaced since it was taken.
    rectTransform = engine::RectTransform::Of(sceneObject());
    if (rectTransform)
        rectTransform->anchoredPosition(value);
    else
        engine::Log::Error("UISlideTransition on " + sceneObject().name() + " has no UI rect");
}
