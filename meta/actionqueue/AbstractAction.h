#pragma once
// One queued presentation step. The queue calls Create when it is pushed, Start when it runs,
// Update once a frame while it runs and End after it has completed; the action says by itself
// when it is complete.
#include "platform/engine/Event.h"

class AbstractAction {
public:
    virtual ~AbstractAction() = default;

    // Raised with the completing action by every CompleteAction.
    engine::Event<AbstractAction*> Completed;
    // False at creation; true from the first CompleteAction on.
    bool IsCompleted() const { return isCompleted_; }

    virtual void Create() = 0;
    virtual void Start() = 0;
    virtual void End() = 0;
    virtual void Update() = 0;

protected:
    void CompleteAction() {
        isCompleted_ = true;
        if (!Completed.Empty()) Completed.Invoke(this);
    }

private:
    bool isCompleted_ = false;
};
