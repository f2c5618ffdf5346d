#pragma once
// The task list: task sets' unlocking, expiry watch, refresh and chest grants, then task claims
// and the trackers, so a claim is judged on the progress of earlier frames. The earn and spend
// trackers read per-frame totals, so the list runs only with the meta cleanup list after it. The
// game's main loop does not run it.
#include "ecs/events/Feature.h"

class Contexts;

class TaskSystems : public NamedSystem<TaskSystems, Feature> {
public:
    explicit TaskSystems(Contexts& contexts);
};
