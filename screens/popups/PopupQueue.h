#pragma once
// A first-in first-out queue of popup openings: each queued popup opens when the one the queue
// opened before it has closed. Closings of popups the queue did not open are ignored. It listens
// to the popup layer's closings from creation to destruction.
#include <string>
#include <vector>

#include "ui/events/PopupEvents.h"
#include "ui/framework/UIProperties.h"

class PopupQueue {
public:
    struct Data {
        std::string popupId;
        UIPropertiesUpdate propertiesUpdate;  // may be empty
    };

    PopupQueue();
    ~PopupQueue();
    PopupQueue(const PopupQueue&) = delete;
    PopupQueue& operator=(const PopupQueue&) = delete;

    // Queues the popup; it opens at once when no queued popup is showing.
    void Push(std::string popupId, UIPropertiesUpdate propertiesUpdate = {});

    const std::vector<Data>& popups() const { return popups_; }
    // The queued popup now showing; empty when none.
    const std::string& currentPopupId() const { return currentPopupId_; }

private:
    void ShowNext();
    void OnPopupClose(UIPopupLayer* sender, const PopupEventArgs& args);

    std::vector<Data> popups_;
    std::string currentPopupId_;
};
