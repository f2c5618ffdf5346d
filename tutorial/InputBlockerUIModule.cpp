/*
 * Finds the blocking object by its path and drives its active state from one running count.
 */
#include "tutorial/InputBlockerUIModule.h"

#include "platform/engine/Log.h"
#include "ui/framework/UIScenePaths.h"

void InputBlockerUIModule::Initialize() {
    if (inputBlocker || inputBlockerPath_.empty()) return;
    inputBlocker = FindUIObject(sceneObject(), inputBlockerPath_);
    if (!inputBlocker) engine::Log::Error("InputBlockerUIModule: no input blocker at \"" + inputBlockerPath_ + "\"");
}

void InputBlockerUIModule::SetInputBlocked(bool block) {
    inputBlock += block ? 1 : -1;
    // Two blocks and one unblock leave 1, so the object stays active.
    if (engine::SceneObject* blocker = inputBlocker.get()) blocker->SetActive(inputBlock > 0);
}
