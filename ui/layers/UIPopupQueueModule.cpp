/*
 * Works through a first-in, first-out list by letting the close event of the popup it showed last
 * trigger the next Show. `currentPopupId` names that popup and is empty while nothing is waited
 * for.
 */
#include "ui/layers/UIPopupQueueModule.h"

#include <utility>

#include "ui/framework/UIControlModule.h"
#include "ui/framework/UIManager.h"
#include "ui/layers/UIPopupLayer.h"

namespace {
using CloseHandler = UIPopupLayer::PopupEvent::Listener;
}

void UIPopupQueueModule::Initialize() {
    if (subscribed_) return;
    UIPopupLayer::OnPopupClose.Add(CloseHandler::Bind<&UIPopupQueueModule::OnPopupClose>(this));
    subscribed_ = true;
}

void UIPopupQueueModule::Destroy() {
    if (!subscribed_) return;
    UIPopupLayer::OnPopupClose.Remove(CloseHandler::Bind<&UIPopupQueueModule::OnPopupClose>(this));
    subscribed_ = false;
}

// The `subscribed_` flag makes this a no-op when Destroy has already run.
void UIPopupQueueModule::OnDestroy() { Destroy(); }

void UIPopupQueueModule::Push(std::string popupId, UIPropertiesUpdate propertiesUpdate) {
    popups.push_back({std::move(popupId), std::move(propertiesUpdate)});
    if (currentPopupId.empty()) ShowNext();
}

void UIPopupQueueModule::ShowNext() {
    if (popups.empty()) return;
    // Take the entry out and mark it current before Show, because a listener may push or close
    // popups while Show is still running.
    Data next = std::move(popups.front());
    popups.erase(popups.begin());
    currentPopupId = next.popupId;
    if (UIControlModule* control = UIManager::GetModule<UIControlModule>())
        if (control->popupLayer) control->popupLayer->Show(next.popupId, std::move(next.propertiesUpdate));
}

void UIPopupQueueModule::OnPopupClose(UIPopupLayer* /*sender*/, const PopupEventArgs& args) {
    // Matched by id alone, so it makes no difference who closed the popup.
    if (currentPopupId.empty() || currentPopupId != args.popupId) return;
    currentPopupId.clear();
    ShowNext();
}
