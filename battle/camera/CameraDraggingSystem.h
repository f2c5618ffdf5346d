#pragma once
// Drags the game camera with a finger on empty ground, then lets it glide on with inertia after
// the finger lifts. Nothing starts while the camera is locked, over a draggable entity or over the
// user interface.
#include <string_view>

#include "battle/input/AbstractInputSystem.h"
#include "ecs/ValueTypes.h"
#include "ecs/events/Feature.h"
#include "ecs/gen/GameFwd.gen.h"

class CameraDraggingSystem : public AbstractInputSystem, public NamedSystem<CameraDraggingSystem> {
public:
    // Hit radius of the draggable test, in world units.
    static constexpr float HIT_RADIUS = 0.01f;
    // The glide goes on while the last delta exceeds this on an axis.
    static constexpr float INERTIA_THRESHOLD = 0.05f;
    // The glide's speed is divided by this every frame.
    static constexpr float INERTIA_DAMPING = 1.1f;

    explicit CameraDraggingSystem(Contexts& contexts);

    bool isDragging() const { return isDragging_; }
    bool inertialMovement() const { return inertialMovement_; }

protected:
    void OnDown(InputEntity& inputEntity) override;
    void OnUpdate(InputEntity& inputEntity) override;
    void OnUp(InputEntity& inputEntity) override;
    void OnExecute() override;

private:
    void MoveCameraBy(Vector2 delta);

    GameContext& gameContext_;
    Vector2 worldDelta_{};
    Vector2 lastFingerWorldPosition_{};
    bool inertialMovement_ = false;
    float inertiaSpeed_ = 0.0f;
    bool isDragging_ = false;
};
