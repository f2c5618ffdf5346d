#pragma once
// A queue of presentation steps run one at a time, first in, first out. An action that completes
// inside Start or Update is ended and followed by the next one at once.
#include <deque>
#include <memory>
#include <vector>

#include "meta/actionqueue/AbstractAction.h"

enum class ActionQueueStatus : int {
    Running = 0,
    Paused = 1
};

class ActionQueue {
public:
    ActionQueue() = default;
    ActionQueue(const ActionQueue&) = delete;
    ActionQueue& operator=(const ActionQueue&) = delete;
    ~ActionQueue();

    // Listens to its completion, appends it, creates it at once and starts it when nothing runs.
    void Push(std::shared_ptr<AbstractAction> action);
    // An action waits or runs.
    bool HasAction() const { return currentAction != nullptr || !actions.empty(); }
    // While Paused the queue starts and steps nothing.
    ActionQueueStatus Status = ActionQueueStatus::Running;
    // Steps the running action while Running.
    void Update();

private:
    void StartNext();
    void OnCompleted(AbstractAction* sender);
    using Listener = engine::Event<AbstractAction*>::Listener;
    Listener Handler() { return Listener::Bind<&ActionQueue::OnCompleted>(this); }

    std::deque<std::shared_ptr<AbstractAction>> actions;
    std::shared_ptr<AbstractAction> currentAction;
    // Ended actions, kept until the next Update: a completion raised from an event may be the
    // last use of its action while that action's own code is still on the stack.
    std::vector<std::shared_ptr<AbstractAction>> ended_;
};
