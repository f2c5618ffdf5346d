/*
 * Instantiates the UI root inactive and wakes it only in Wake, so that a test can add its frames
 * first. The order is SetUp, then AddPopup and AddPanel, then Wake, which fills `control`,
 * `popups` and `panels` for the helpers that read them. Listeners on the layer's static events
 * write to `events`, while the popups' own hooks write to `journal`. WithPanels builds an update
 * that a test passes to Show.
 */
#pragma once
// The shipped UI root with test frames added under its priority parents before it wakes, and a
// journal of the popup events.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/Canvas.h"
#include "platform/engine/Template.h"
#include "platform/engine/testing/HeadlessEngine.h"
#include "ui/framework/UIControlModule.h"
#include "ui/framework/UIFrameworkBehaviours.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/tests/UIFrameTestSupport.h"
#include "ui/layers/UILayerBehaviours.h"
#include "ui/layers/UIPanelLayer.h"
#include "ui/layers/UIPopupLayer.h"

namespace ui_testing {

inline constexpr const char* CONTROL = "Canvas/Modules/Control";

class UILayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The template names its behaviours by type, so both sets are registered before it is
        // loaded.
        RegisterUIFrameworkBehaviours();
        RegisterUILayerBehaviours();
        auto tpl = engine::Template::Load(UI_ROOT_TEMPLATE);
        ASSERT_NE(tpl, nullptr);
        root = tpl->Instantiate();  // inactive: nothing wakes before the test frames are in
        UIPopupLayer::OnPopupOpen.Add(Recorder("Open"));
        UIPopupLayer::OnPopupOpened.Add(Recorder("Opened"));
        UIPopupLayer::OnPopupBeforeClose.Add(Recorder("BeforeClose"));
        UIPopupLayer::OnPopupClose.Add(Recorder("Close"));
    }
    // The events are static and outlive the fixture, while the recorders capture it. Clear drops
    // every listener, not just the recorders.
    void TearDown() override {
        for (auto* e : {&UIPopupLayer::OnPopupOpen, &UIPopupLayer::OnPopupOpened, &UIPopupLayer::OnPopupBeforeClose,
                        &UIPopupLayer::OnPopupClose})
            e->Clear();
    }

    engine::SceneObject* Node(const std::string& path) const {
        engine::SceneObject* o = root->Find(std::string(CONTROL) + "/" + path);
        // A missing path fails the test but does not stop it, so the null is still returned to the
        // caller.
        EXPECT_NE(o, nullptr) << path;
        return o;
    }
    RecordingPopup* AddPopup(const std::string& id, const std::string& parent = "Popups/Default",
                             bool withTransition = false) {
        engine::SceneObject* o = harness.CreateObject(id, Node(parent));
        o->AddBehaviour<engine::CanvasGroup>();
        // The popup layer refuses a second popup of the same class, so each popup gets a class of
        // its own by number, counted from 0.
        auto* p = AddNumberedPopup(*o, popupCount_++);
        p->id = id;
        p->journal = &journal;
        if (withTransition) {
            auto* t = o->AddBehaviour<FakeTransition>();
            // Kept by id so that a test can look at the state in mid-transition and then end it
            // with Finish.
            transitions[id] = t;
        }
        return p;
    }
    RecordingPanel* AddPanel(const std::string& id) {
        engine::SceneObject* o = harness.CreateObject(id, Node("Panels/Default"));
        o->AddBehaviour<engine::CanvasGroup>();
        // Numbered in the order of the calls: the second panel added has the class
        // NumberedPanel<1>, by which a test can show it.
        auto* p = AddNumberedPanel(*o, panelCount_++);
        p->id = id;
        return p;
    }
    void Wake() {
        // Activating the root wakes the tree; the control module is looked up only after that.
        root->SetActive(true);
        control = UIManager::GetModule<UIControlModule>();
        ASSERT_NE(control, nullptr);
        popups = dynamic_cast<UIPopupLayer*>(control->popupLayer);
        panels = dynamic_cast<UIPanelLayer*>(control->panelLayer);
        ASSERT_NE(popups, nullptr);
        ASSERT_NE(panels, nullptr);
        // Drops what was recorded while waking, so that expectations start from empty journals.
        journal.clear();
        events.clear();
    }
    // The popup events since the last call.
    Journal TakeEvents() {
        Journal taken = std::move(events);
        // A moved-from container has no guaranteed content, so it is emptied explicitly.
        events.clear();
        return taken;
    }
    std::vector<std::string> StackIds() const {
        std::vector<std::string> ids;
        for (const auto& item : popups->Queue()) ids.push_back(item.popup->ID());
        return ids;
    }
    std::vector<std::string> ShownPanelIds() const {
        std::vector<std::string> ids;
        for (const auto& item : panels->ActiveList()) ids.push_back(item.panel->ID());
        return ids;
    }

    Journal journal;  // the frames' hooks; outlives the harness and what it tears down
    Journal events;  // the popup events
    engine::testing::HeadlessEngine harness;
    std::map<std::string, FakeTransition*> transitions;
    engine::SceneObject* root = nullptr;
    UIControlModule* control = nullptr;
    UIPopupLayer* popups = nullptr;
    UIPanelLayer* panels = nullptr;

private:
    int popupCount_ = 0;
    int panelCount_ = 0;
    // Writes one line per event, its name and the popup's id, such as "Open a".
    UIPopupLayer::PopupEvent::Listener Recorder(std::string what) {
        return {&events,
                [this, what](UIPopupLayer*, const PopupEventArgs& a) { events.push_back(what + " " + a.popupId); }};
    }
};

// Properties of a popup that lays `panels` out with `type`.
inline UIPropertiesUpdate WithPanels(PopupPanelType type, std::vector<OverriddenPanelData> panels) {
    // Changes the properties it is handed and returns the same object; they have to be popup
    // properties. The panel data is made anew on each run, so two shows never share it.
    return [type, panels](std::shared_ptr<IUIProperties> p) {
        auto popup = std::dynamic_pointer_cast<UIPopupProperties>(p);
        popup->panelData = std::make_shared<PopupPanelData>();
        popup->panelData->type = type;
        popup->panelData->panels = panels;
        return p;
    };
}

}  // namespace ui_testing
