#pragma once
// The game service that holds the game's action queues by name: the queued waits and callbacks
// that screens and the battle line up. It is ready at once.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/services/AbstractService.h"
#include "meta/actionqueue/ActionQueue.h"

class ActionQueueService : public AbstractService {
public:
    static constexpr const char* DEFAULT_QUEUE = "default";

    ActionQueueService() = default;

    void OnInit() override { Status = ServiceStatus::INITIALIZED; }
    void OnDestroy() override { Status = ServiceStatus::DESTROYED; }

    // The queue of that name, created empty on first use.
    ActionQueue& operator[](const std::string& key) {
        for (auto& [name, queue] : queues_)
            if (name == key) return *queue;
        queues_.emplace_back(key, std::make_unique<ActionQueue>());
        return *queues_.back().second;
    }
    ActionQueue& DefaultQueue() { return (*this)[DEFAULT_QUEUE]; }
    // Steps every queue once, in the order they were first used.
    void Update() {
        for (auto& entry : queues_) entry.second->Update();
    }

private:
    std::vector<std::pair<std::string, std::unique_ptr<ActionQueue>>> queues_;
};
