#pragma once
// Steps the action queues once a frame, last in the main loop's execute pass.
#include <memory>
#include <string_view>

#include "ecs/events/Feature.h"
#include "meta/actionqueue/ActionQueueService.h"
#include "platform/ecs/Systems.h"

class ActionQueueSystem : public ecs::IExecuteSystem, public NamedSystem<ActionQueueSystem> {
public:
    explicit ActionQueueSystem(std::shared_ptr<ActionQueueService> queues) : service(std::move(queues)) {}
    void Execute() override {
        if (service) service->Update();
    }

private:
    std::shared_ptr<ActionQueueService> service;
};
