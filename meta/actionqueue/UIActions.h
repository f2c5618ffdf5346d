#pragma once
// Queued actions over the user interface: input blocking and unblocking and a base-panel set, each
// done and complete inside its Start, and a popup shown and waited for until it closes.
#include <string>

#include "meta/actionqueue/AbstractAction.h"
#include "ui/events/PopupEvents.h"
#include "ui/framework/UIProperties.h"

// Adds a block request to the input blocker module (nothing but the module's log line without it).
class BlockInputAction : public AbstractAction {
public:
    void Create() override {}
    void Start() override;
    void End() override {}
    void Update() override {}
};

// Takes a block request back from the input blocker module.
class UnblockInputAction : public AbstractAction {
public:
    void Create() override {}
    void Start() override;
    void End() override {}
    void Update() override {}
};

// Loads the base-panel set at the resource path `id` and hands it to the control module, shown at
// once when `show`. A set that does not load is logged and skipped.
class SetBasePanelsAction : public AbstractAction {
public:
    SetBasePanelsAction(std::string id, bool show) : id_(std::move(id)), show_(show) {}
    void Create() override {}
    void Start() override;
    void End() override {}
    void Update() override {}

private:
    std::string id_;
    bool show_;
};

// Shows the popup `popupId` with `propertiesUpdate` applied to its default properties and
// completes when a popup of that id closes. A popup that never closes (or is unknown to the popup
// layer) holds the queue.
class ShowPopupAction : public AbstractAction {
public:
    ShowPopupAction(std::string popupId, UIPropertiesUpdate propertiesUpdate)
        : popupId_(std::move(popupId)), propertiesUpdate_(std::move(propertiesUpdate)) {}
    ~ShowPopupAction() override;
    void Create() override {}
    // Shows the popup, then listens to the popups closing.
    void Start() override;
    // Stops listening.
    void End() override;
    void Update() override {}

private:
    void OnPopupClose(UIPopupLayer* sender, const PopupEventArgs& args);
    void Unsubscribe();

    std::string popupId_;
    UIPropertiesUpdate propertiesUpdate_;
    bool subscribed_ = false;
};
