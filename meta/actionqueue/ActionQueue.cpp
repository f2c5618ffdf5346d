#include "meta/actionqueue/ActionQueue.h"

#include <utility>

ActionQueue::~ActionQueue() {
    for (const auto& action : actions) action->Completed.Remove(Handler());
    if (currentAction) currentAction->Completed.Remove(Handler());
}

void ActionQueue::Push(std::shared_ptr<AbstractAction> action) {
    if (!action) return;
    action->Completed.Add(Handler());
    actions.push_back(action);
    action->Create();
    StartNext();
}

void ActionQueue::Update() {
    ended_.clear();
    if (Status != ActionQueueStatus::Running || !currentAction) return;
    // Kept alive through its Update, which may complete and replace it.
    const std::shared_ptr<AbstractAction> running = currentAction;
    running->Update();
}

void ActionQueue::StartNext() {
    if (currentAction || actions.empty() || Status != ActionQueueStatus::Running) return;
    currentAction = std::move(actions.front());
    actions.pop_front();
    // Set as running before its Start, so that a completion inside Start ends it at once.
    const std::shared_ptr<AbstractAction> running = currentAction;
    running->Start();
}

void ActionQueue::OnCompleted(AbstractAction* sender) {
    if (!currentAction || sender != currentAction.get()) return;
    const std::shared_ptr<AbstractAction> done = currentAction;
    // An ended action reports to nobody: one kept elsewhere may outlive the queue.
    done->Completed.Remove(Handler());
    done->End();
    if (currentAction == done) currentAction.reset();
    ended_.push_back(done);
    StartNext();
}
