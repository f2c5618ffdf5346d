#pragma once
// Picks up a draggable entity once the finger has moved beyond the drag threshold from where it
// touched it, drags it with the finger, and puts it down where the finger lifts.
#include <string>
#include <string_view>

#include "battle/input/AbstractInputSystem.h"
#include "ecs/ValueTypes.h"
#include "ecs/events/Feature.h"
#include "ecs/gen/GameFwd.gen.h"

class DragInputSystem : public AbstractInputSystem, public NamedSystem<DragInputSystem> {
public:
    // Hit radius of the draggable test, in world units.
    static constexpr float HIT_RADIUS = 0.01f;

    explicit DragInputSystem(Contexts& contexts);

    bool dragging() const { return dragging_; }

protected:
    void OnDown(InputEntity& inputEntity) override;
    void OnUpdate(InputEntity& inputEntity) override;
    void OnUp(InputEntity& inputEntity) override;

private:
    // The world point under the screen point through the game camera; the origin without one.
    Vector3 WorldPoint(Vector2 screenPosition);
    GameEntity* Current();
    void Forget();

    GameContext& gameContext_;
    Vector2 startScreenPosition_{};
    std::string currentUid_;
    bool trackDragging_ = false;
    bool dragging_ = false;
};
