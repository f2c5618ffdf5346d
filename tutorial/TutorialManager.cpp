/*
 * Chains two subscriptions: the end of start-up attaches the popup listener, which forwards popup
 * ids as tutorial events. Two flags record which listeners are attached, so removal undoes just
 * those.
 */
#include "tutorial/TutorialManager.h"

#include "core/startupstates/StartupState.h"
#include "tutorial/events/TutorialEvents.h"

namespace {
using Completed = engine::Event<Init*>::Listener;
using PopupListener = UIPopupLayerEvents::PopupEvent::Listener;
}  // namespace

TutorialManager::~TutorialManager() { Unsubscribe(); }

void TutorialManager::OnInit() {
    if (!isSubscribed_) {
        StartupEvents::InitializationCompleted().Add(Completed::Bind<&TutorialManager::GameStarted>(this));
        isSubscribed_ = true;
    }
    Status = ServiceStatus::INITIALIZED;
}

void TutorialManager::OnDestroy() {
    Unsubscribe();
    Status = ServiceStatus::DESTROYED;
}

// Both listeners are bound to `this` and must be gone before the object is. Clearing the flags
// lets the destructor run after OnDestroy without removing twice.
void TutorialManager::Unsubscribe() {
    if (isSubscribed_)
        StartupEvents::InitializationCompleted().Remove(Completed::Bind<&TutorialManager::GameStarted>(this));
    if (isStarted_) UIPopupLayerEvents::OnPopupOpen.Remove(PopupListener::Bind<&TutorialManager::OnPopupOpened>(this));
    isSubscribed_ = false;
    isStarted_ = false;
}

void TutorialManager::GameStarted(Init* /*sender*/) {
    // A repeated completion must not add the listener again, or one popup could send two events.
    if (isStarted_) return;
    UIPopupLayerEvents::OnPopupOpen.Add(PopupListener::Bind<&TutorialManager::OnPopupOpened>(this));
    isStarted_ = true;
}

void TutorialManager::OnPopupOpened(UIPopupLayer* /*sender*/, const PopupEventArgs& e) {
    TutorialEvents::PopupOpened.SendEvent(PopupOpenedTutorialEventData(e.popupId));
}
