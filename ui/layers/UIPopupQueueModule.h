#pragma once
// Shows popups one after another: a pushed popup is shown when no queued popup is showing, the next
// one when the shown one closes.
#include <string>
#include <vector>

#include "platform/engine/Delegate.h"
#include "ui/events/PopupEvents.h"
#include "ui/framework/UIModule.h"
#include "ui/framework/UIProperties.h"

class UIPopupQueueModule : public UIModule {
public:
    struct Data {
        std::string popupId;
        UIPropertiesUpdate propertiesUpdate;
    };

    // Subscribes to UIPopupLayer::OnPopupClose.
    void Initialize() override;
    // Unsubscribes.
    void Destroy() override;

    void Push(std::string popupId, UIPropertiesUpdate propertiesUpdate = {});

    const std::vector<Data>& Popups() const { return popups; }
    const std::string& CurrentPopupId() const { return currentPopupId; }

protected:
    void OnDestroy() override;

private:
    void ShowNext();
    void OnPopupClose(UIPopupLayer* sender, const PopupEventArgs& args);

    std::vector<Data> popups;
    std::string currentPopupId;
    bool subscribed_ = false;
};
