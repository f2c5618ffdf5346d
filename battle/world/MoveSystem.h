#pragma once
// Runs every Move one frame of scaled time on: the entity shows the curve's point for the time
// elapsed before this frame, and lands exactly on the end point (and loses Move) in the frame its
// time runs out. A duration of 0 or less lands at once. A movement toward an entity ends where it
// is once that entity is disabled, destroyed, without Position, or reused for another entity.
#include <string_view>
#include <vector>

#include "ecs/ValueTypes.h"
#include "ecs/events/Feature.h"
#include "ecs/gen/GameFwd.gen.h"
#include "platform/ecs/Systems.h"

class Contexts;

class MoveSystem : public EmptyInitializeSystem, public ecs::IExecuteSystem, public NamedSystem<MoveSystem> {
public:
    explicit MoveSystem(Contexts& contexts);

    void Execute() override;

    // The curve's point for a movement at fraction t of its time, ending at `end`.
    static Vector3 PointAt(const MoveComponent& move, Vector3 end, float t);

private:
    ecs::Group<GameEntity>& group_;
    std::vector<GameEntity*> buffer_;
};
