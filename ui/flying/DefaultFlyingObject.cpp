#include "ui/flying/DefaultFlyingObject.h"

#include "platform/engine/Time.h"

engine::Routine DefaultFlyingObject::Fly(std::shared_ptr<FlyingObjectData> data, std::function<void()> onReached) {
    const float distance = (data->EndCanvasPosition - data->StartCanvasPosition).magnitude();
    // The length of the flight, fixed at its start; without a positive speed it has none.
    const float duration = speed > 0.0f ? distance / speed : 0.0f;
    float elapsed = 0.0f;
    engine::Transform& node = transform();
    while (elapsed < duration) {
        const float e = Easing::Ease(easeType, 0.0f, 1.0f, elapsed / duration);
        const engine::Vector2 p = data->StartCanvasPosition + (data->EndCanvasPosition - data->StartCanvasPosition) * e;
        node.localPosition({p.x, p.y, 0.0f});
        elapsed += engine::Time::deltaTime();
        co_await engine::WaitNextFrame();
    }
    onReached();
}
