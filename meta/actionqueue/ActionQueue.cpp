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
    if (Status == ActionQueueStatus::Running && currentAction_) currentAction_->Update();
}

void ActionQueue::StartNext() {
    if (currentAction_ || actions_.empty() || Status != ActionQueueStatus::Running) return;
    currentAction_ = std::move(actions_.front());
    actions_.pop_front();
    // Kept alive through Start, which may complete and replace it.
    const std::shared_ptr<AbstractAction> running = currentAction_;
    running->Start();
}

void ActionQueue::OnCompleted(AbstractAction* sender) {
    if (!currentAction_ || sender != currentAction_.get()) return;
    const std::shared_ptr<AbstractAction> done = std::move(currentAction_);
    currentAction_.reset();
    done->Completed.Remove(Handler());
    done->End();
    StartNext();
}
