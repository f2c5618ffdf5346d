/*
 * Carries out the interface actions against the modules UIManager returns at the moment of Start.
 * Input blocking and base panels do their work and complete in the same call, so the queue moves
 * straight on whether or not the module or panel set was found. The popup action stays running and
 * completes from its handler of the static OnPopupClose event.
 */
#include "meta/actionqueue/UIActions.h"

#include <memory>

#include "platform/engine/Log.h"
#include "tutorial/InputBlockerUIModule.h"
#include "ui/framework/UIControlModule.h"
#include "ui/framework/UIManager.h"
#include "ui/layers/UIBasePanels.h"

namespace {
using CloseHandler = UIPopupLayerEvents::PopupEvent::Listener;
}

void BlockInputAction::Start() {
    if (auto* blocker = UIManager::GetModule<InputBlockerUIModule>()) blocker->SetInputBlocked(true);
    CompleteAction();
}

void UnblockInputAction::Start() {
    if (auto* blocker = UIManager::GetModule<InputBlockerUIModule>()) blocker->SetInputBlocked(false);
    CompleteAction();
}

void SetBasePanelsAction::Start() {
    if (const std::unique_ptr<UIBasePanels> panels = UIBasePanels::Load(id_.c_str()))
        panels->LoadBasePanels(show_);
    else
        engine::Log::Error("SetBasePanelsAction: no base-panel set at \"" + id_ + "\"");
    CompleteAction();
}

ShowPopupAction::~ShowPopupAction() { Unsubscribe(); }

void ShowPopupAction::Start() {
    if (auto* control = UIManager::GetModule<UIControlModule>()) control->ShowPopup(popupId_, propertiesUpdate_);
    if (!subscribed_) {
        UIPopupLayerEvents::OnPopupClose.Add(CloseHandler::Bind<&ShowPopupAction::OnPopupClose>(this));
        subscribed_ = true;
    }
}

void ShowPopupAction::End() { Unsubscribe(); }

void ShowPopupAction::OnPopupClose(UIPopupLayer* /*sender*/, const PopupEventArgs& args) {
    if (args.popupId == popupId_) CompleteAction();
}

// Runs from both End and the destructor, the flag making a repeat do nothing; the listener is
// bound to this and must not outlive it.
void ShowPopupAction::Unsubscribe() {
    if (!subscribed_) return;
    UIPopupLayerEvents::OnPopupClose.Remove(CloseHandler::Bind<&ShowPopupAction::OnPopupClose>(this));
    subscribed_ = false;
}
