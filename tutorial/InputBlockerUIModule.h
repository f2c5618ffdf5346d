#pragma once
// A counted full-screen input blocker: each block request adds one, each unblock takes one away,
// and the blocking object is active exactly while the count is above 0. The count is not clamped,
// so an unblock without a block leaves it at -1 and the next block only brings it back to 0. The
// tutorial's steps and the queued block and unblock actions use it. Main thread only.
//
// In a template: {"type": "InputBlockerUIModule", "inputBlocker": "Blocker"}, the path of the
// blocking object as UIScenePaths.h reads it, resolved at Initialize.
#include <string>

#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"
#include "ui/framework/UIModule.h"

class InputBlockerUIModule : public UIModule {
public:
    // The full-screen object that catches every touch while it is active.
    engine::ObjectRef<engine::SceneObject> inputBlocker;

    // Resolves the template's path of the blocking object when none is set; nothing else.
    void Initialize() override;
    void Destroy() override {}

    void SetInputBlocked(bool block);
    int InputBlock() const { return inputBlock; }

    void SetInputBlockerPath(std::string path) { inputBlockerPath_ = std::move(path); }

private:
    int inputBlock = 0;
    std::string inputBlockerPath_;
};
