#pragma once
// The game service that turns popup openings into the tutorial event "PopupOpened": from the
// completion of start-up (Init::InitializationCompleted) it listens to the popup layer's
// OnPopupOpen, so the popups opened while start-up runs (the start popup) send nothing. Both
// subscriptions end when it is destroyed. Main thread only.
#include "core/services/AbstractService.h"
#include "ui/events/PopupEvents.h"

class Init;

class TutorialManager : public AbstractService {
public:
    TutorialManager() = default;
    ~TutorialManager() override;
    TutorialManager(const TutorialManager&) = delete;
    TutorialManager& operator=(const TutorialManager&) = delete;

    // Subscribes GameStarted to the start-up's completion; ready at once.
    void OnInit() override;
    // Removes both subscriptions.
    void OnDestroy() override;

    // Start-up has completed: from now on popup openings are sent as tutorial events.
    void GameStarted(Init* sender);
    // Sends "PopupOpened" with the popup's id.
    void OnPopupOpened(UIPopupLayer* sender, const PopupEventArgs& e);

    // True once start-up has completed while this manager listened.
    bool isStarted() const { return isStarted_; }

private:
    void Unsubscribe();

    bool isSubscribed_ = false;
    bool isStarted_ = false;
};
