#pragma once
// A user interface whose control module forwards to a layer that only records what it is asked:
// for tests of code that opens frames through the shortcuts, without the frames themselves. A shown
// id gets a fresh copy of the defaults registered for it (none when nothing is registered), passed
// through the caller's properties update, and the result is recorded.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/engine/testing/HeadlessEngine.h"
#include "ui/framework/IUILayer.h"
#include "ui/framework/UIControlModule.h"
#include "ui/framework/UIManager.h"

namespace ui_testing {

struct FrameRequest {
    std::string id;
    bool show = true;
    std::shared_ptr<IUIProperties> properties;  // what the frame would open with (a show only)
};

class RecordingLayer : public IUIPopupLayer, public IUIPanelLayer {
public:
    using IUIPopupLayer::Hide;
    using IUIPopupLayer::Show;

    std::vector<FrameRequest> requests;
    std::map<std::string, std::function<std::shared_ptr<IUIProperties>()>> defaults;

    void Initialize(UIControlModule&) override {}
    void Register(UIBase&) override {}
    void Show(const std::string& id, UIPropertiesUpdate update) override {
        auto it = defaults.find(id);
        std::shared_ptr<IUIProperties> properties = it != defaults.end() ? it->second() : nullptr;
        if (update) properties = update(std::move(properties));
        requests.push_back({id, true, std::move(properties)});
    }
    void Show(std::type_index, UIPropertiesUpdate) override {}
    void Hide(const std::string& id) override { requests.push_back({id, false, nullptr}); }
    void Hide(std::type_index) override {}
    void HideAll() override {}
    bool IsActive(const std::string&) const override { return false; }
    bool HasActivePopup() const override { return false; }
    void SetBasePanels(UIPanelSet, bool) override {}
    void SetPanels(const UIPanelSet*) override {}
    void ShowBasePanels() override {}
    UIPanelSet BasePanelIds() const override { return {}; }
};

// The recording UI on a new root object "UI" of the engine, awake once constructed.
class RecordingUI {
public:
    explicit RecordingUI(engine::testing::HeadlessEngine& harness) {
        engine::SceneObject* root = harness.CreateObject("UI");
        root->SetActive(false);
        auto* manager = root->AddBehaviour<UIManager>();
        auto* control = harness.CreateObject("Control", root)->AddBehaviour<UIControlModule>();
        control->popupLayer = &layer;
        control->panelLayer = &layer;
        manager->modules.push_back(control);
        root->SetActive(true);
        control_ = control;
    }
    ~RecordingUI() {
        if (UIControlModule* control = control_.get()) {
            control->popupLayer = nullptr;
            control->panelLayer = nullptr;
        }
    }
    RecordingUI(const RecordingUI&) = delete;  // the control module points at `layer`
    RecordingUI& operator=(const RecordingUI&) = delete;

    // Shows of `id` start from a new P.
    template <class P>
    void Defaults(const std::string& id) {
        layer.defaults[id] = [] { return std::make_shared<P>(); };
    }

    RecordingLayer layer;

private:
    engine::ObjectRef<UIControlModule> control_;
};

}  // namespace ui_testing
