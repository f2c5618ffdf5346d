#pragma once
// One queued presentation step. The queue calls Create when it is pushed, Start when it runs,
// Update once a frame while it runs and End after it has completed; the action says by itself
// when it is complete.
#include "platform/engine/Event.h"

class AbstractAction {
public:
    virtual ~AbstractAction() = default;

    // Raised once, with the completing action, by CompleteAction.
    engine::Event<AbstractAction*> Completed;
    bool IsCompleted() const { return isCompleted_; }

    virtual void Create() = 0;
    virtual void Start() = 0;
    virtual void End() = 0;
    virtual void Update() = 0;

protected:
    void CompleteAction() {
        isCompleted_ = true;
        Completed.Invoke(this);
    }

private:
    bool isCompleted_ = false;
};
