#pragma once
// Claims the tasks whose claim was asked for: a task that has reached its goal and is not yet
// completed grants its reward for real, sends a trophy per task-set point (at most 12) from the
// tap, reports "task_complete", and is completed, or replaced by the next link of its chain. One
// reward popup shows everything the pass granted.
#include <string>
#include <vector>

#include "ecs/events/Feature.h"
#include "ecs/gen/QuestFwd.gen.h"
#include "platform/ecs/Systems.h"
#include "platform/engine/Math.h"

class Contexts;

class CompleteTaskSystem : public ecs::ReactiveSystem<QuestEntity>, public NamedSystem<CompleteTaskSystem> {
public:
    using ecs::ReactiveSystem<QuestEntity>::Execute;
    static constexpr const char* TROPHY = "Prefabs/UI/FlyingObjects/Trophy";
    static constexpr const char* TROPHY_TARGET = "TrophyTarget";
    static constexpr double MAX_TROPHIES = 12.0;
    // How far (in viewport units) from the tap a trophy starts.
    static constexpr float TROPHY_SPREAD = 0.05f;

    explicit CompleteTaskSystem(Contexts& contexts);

    // ⌈min(points, 12)⌉ running trophies from around a viewport point; none for points ≤ 0 or
    // without the flying-object module.
    static void CreateTrophies(engine::Vector2 viewportPosition, double points);

protected:
    bool Filter(QuestEntity& entity) override;
    void Execute(std::vector<QuestEntity*>& entities) override;
};
