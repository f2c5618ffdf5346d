#include "meta/actionqueue/ActionQueue.h"

#include <utility>

ActionQueue::~ActionQueue() {
    for (const auto& action : actions_) action->Completed.Remove(Handler());
    if (currentAction_) currentAction_->Completed.Remove(Handler());
}

void ActionQueue::Push(std::shared_ptr<AbstractAction> action) {
    if (!action) return;
    action->Completed.Add(Handler());
    actions_.push_back(action);
    action->Create();
    StartNext();
}

void ActionQueue::Update() {
    ended_.clear();
    if (Status != ActionQueueStatus::Running || !currentAction_) return;
    // Kept alive through its Update, which may complete and replace it.
    const std::shared_ptr<AbstractAction> running = currentAction_;
    running->Update();
}

void ActionQueue::StartNext() {
    if (currentAction_ || actions_.empty() || Status != ActionQueueStatus::Running) return;
    currentAction_ = std::move(actions_.front());
    actions_.pop_front();
    // Set as running before its Start, so that a completion inside Start ends it at once.
    const std::shared_ptr<AbstractAction> running = currentAction_;
    running->Start();
}

void ActionQueue::OnCompleted(AbstractAction* sender) {
    if (!currentAction_ || sender != currentAction_.get()) return;
    const std::shared_ptr<AbstractAction> done = currentAction_;
    // An ended action reports to nobody: one kept elsewhere may outlive the queue.
    done->Completed.Remove(Handler());
    done->End();
    if (currentAction_ == done) currentAction_.reset();
    ended_.push_back(done);
    StartNext();
}
