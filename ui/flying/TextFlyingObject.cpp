/*
 * Raises the record's text along one curve while a second sets its alpha, one pose per frame, and
 * reports arrival once the longer curve has run out; two curves of zero length arrive without a
 * pose.
 */
#include "ui/flying/TextFlyingObject.h"

#include <algorithm>

#include "platform/engine/Time.h"

void TextFlyingObject::Awake() {
    if (!text) text = sceneObject().GetBehaviourInChildren<engine::Text>(true);
    if (!canvasGroup) canvasGroup = sceneObject().GetBehaviourInChildren<engine::CanvasGroup>(true);
}

engine::Routine TextFlyingObject::Fly(std::shared_ptr<TextFlyingObjectData> data, std::function<void()> onReached) {
    if (engine::Text* t = text.get()) t->text = data->text;
    const engine::Vector2 start = data->StartCanvasPosition;
    const float movementLength = movementCurve.lastKeyTime();
    const float alphaLength = alphaCurve.lastKeyTime();
    float elapsed = 0.0f;
    engine::Transform& node = transform();
    while (elapsed < movementLength || elapsed < alphaLength) {
        // The shorter curve holds its last key while the longer one runs: with lengths 0.5 and
        // 0.8, the height at 0.6 is still that of 0.5.
        const float rise = movementCurve.Evaluate(std::min(elapsed, movementLength)) * movementScale;
        node.localPosition({start.x, start.y + rise, 0.0f});
        if (engine::CanvasGroup* group = canvasGroup.get())
            group->alpha = alphaCurve.Evaluate(std::min(elapsed, alphaLength));
        elapsed += engine::Time::deltaTime();
        co_await engine::WaitNextFrame();
    }
    onReached();
}
