/*
 * Shows popups one at a time through the UI control module. A non-empty currentPopupId_ holds the
 * queue back: Push opens a popup only while it is empty, and a closing with the same id clears it
 * and opens the next.
 */
#include "screens/popups/PopupQueue.h"

#include <utility>

#include "ui/framework/UIControlModule.h"
#include "ui/framework/UIManager.h"

namespace {
using Listener = UIPopupLayerEvents::PopupEvent::Listener;
}

PopupQueue::PopupQueue() { UIPopupLayerEvents::OnPopupClose.Add(Listener::Bind<&PopupQueue::OnPopupClose>(this)); }

PopupQueue::~PopupQueue() { UIPopupLayerEvents::OnPopupClose.Remove(Listener::Bind<&PopupQueue::OnPopupClose>(this)); }

void PopupQueue::Push(std::string popupId, UIPropertiesUpdate propertiesUpdate) {
    popups_.push_back({std::move(popupId), std::move(propertiesUpdate)});
    if (currentPopupId_.empty()) ShowNext();
}

void PopupQueue::ShowNext() {
    if (popups_.empty()) return;
    Data next = std::move(popups_.front());
    popups_.erase(popups_.begin());
    // Set before ShowPopup, so a Push made during the opening waits its turn.
    currentPopupId_ = next.popupId;
    if (UIControlModule* control = UIManager::GetModule<UIControlModule>())
        control->ShowPopup(next.popupId, std::move(next.propertiesUpdate));
}

void PopupQueue::OnPopupClose(UIPopupLayer*, const PopupEventArgs& args) {
    if (currentPopupId_.empty() || args.popupId != currentPopupId_) return;
    currentPopupId_.clear();
    ShowNext();
}
