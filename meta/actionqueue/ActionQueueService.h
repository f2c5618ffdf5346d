#pragma once
// The game service that holds the game's action queues by name: the queued waits, callbacks,
// popups and flights that screens and the battle line up. Queues are made on first use and live as
// long as the service; nothing of them is saved. It is ready at once. Main thread only.
#include <memory>
#include <string>

#include "core/services/AbstractService.h"
#include "core/utils/OrderedMap.h"
#include "meta/actionqueue/ActionQueue.h"

class ActionQueueService : public AbstractService {
public:
    static constexpr const char* DEFAULT_QUEUE = "default";

    ActionQueueService() = default;

    void OnInit() override { Status = ServiceStatus::INITIALIZED; }
    void OnDestroy() override { Status = ServiceStatus::DESTROYED; }

    // The queue of that name, created empty and kept on first use.
    ActionQueue& operator[](const std::string& key) {
        auto it = queues.find(key);
        if (it == queues.end()) it = queues.emplace(key, std::make_unique<ActionQueue>()).first;
        return *it->second;
    }
    // The queue "default".
    ActionQueue& DefaultQueue() { return (*this)[DEFAULT_QUEUE]; }

    // Steps the running action of every running queue once, in the order the queues were made. A
    // queue made during the pass (by an action's Update) is first stepped in the next pass.
    void Update() {
        const std::size_t count = queues.size();
        for (std::size_t i = 0; i < count; ++i) (queues.begin() + static_cast<std::ptrdiff_t>(i))->second->Update();
    }

private:
    OrderedMap<std::string, std::unique_ptr<ActionQueue>> queues;
};
