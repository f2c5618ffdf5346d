#pragma once
// The game service that will hold the game's action queues (the queued waits and callbacks that
// screens and the game-state pipeline line up). For now it holds none: it is registered with the
// game services so that the locator's order and the getter are in place, and is ready at once.
#include "core/services/AbstractService.h"

class ActionQueueService : public AbstractService {
public:
    ActionQueueService() = default;

    void OnInit() override { Status = ServiceStatus::INITIALIZED; }
    void OnDestroy() override { Status = ServiceStatus::DESTROYED; }
};
