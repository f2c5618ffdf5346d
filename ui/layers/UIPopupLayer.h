#pragma once
// The popup layer: keeps the popups as a stack whose top has the focus, lays out the panels that
// the stacked popups ask for over the base panels, places the shared background behind the
// top-most popup that wants one, and raises the popup events (UIPopupLayer::OnPopupOpen and the
// others, from UIPopupLayerEvents). Main thread only.
//
// In a template: {"type": "UIPopupLayer", "priorities": [{"priority": 0, "transform": "Default"}, ...],
// "background": "Default/Background"}, paths as UIScenePaths.h reads them,
// resolved at Initialize.
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "ui/events/PopupEvents.h"
#include "ui/framework/IUILayer.h"
#include "ui/framework/UIProperties.h"

class UIPopupBackground;

struct UIPopupPriorityData {
    UIPopupPriority priority = UIPopupPriority::Default;
    engine::SceneObject* transform = nullptr;
    std::string path;  // where a template names the parent node
};

class UIPopupLayer : public engine::Behaviour, public IUIPopupLayer, public UIPopupLayerEvents {
public:
    struct PopupQueueItem {
        UIBase* popup;
        std::shared_ptr<UIPopupProperties> properties;
    };

    using IUIPopupLayer::Hide;
    using IUIPopupLayer::Show;

    std::vector<UIPopupPriorityData> priorities;
    UIPopupBackground* background = nullptr;

    // Stores the control module and its panel layer.
    void Initialize(UIControlModule& manager) override;
    void Register(UIBase& element) override;
    void Show(const std::string& id, UIPropertiesUpdate propertiesUpdate) override;
    void Show(std::type_index type, UIPropertiesUpdate propertiesUpdate) override;
    void Hide(const std::string& id) override;
    void Hide(std::type_index type) override;

    // Hides every stacked popup by id, from the top down.
    void HideAll() override;
    bool IsActive(const std::string& id) const override;
    bool HasActivePopup() const override;

    // The stack, bottom first.
    const std::vector<PopupQueueItem>& Queue() const { return queue; }
    // The base panels with the panels of every stacked popup laid over them, bottom to top.
    // Throws ArgumentOutOfRangeException for panel data of an unknown type.
    UIPanelSet GetCurrentPanelLayout() const;
    // Puts the background behind the top-most popup that wants one, or hides it.
    void UpdateDarkBackground();
    // The parent node of a priority: the first entry of `priorities` with it, else null (the top level).
    engine::SceneObject* ParentOf(UIPopupPriority priority) const;

    void SetBackgroundPath(std::string path) { backgroundPath_ = std::move(path); }

private:
    void ShowPopup(UIBase* popup, const UIPropertiesUpdate& propertiesUpdate);
    void HidePopup(UIBase* popup);
    void LayOutPanels();

    std::unordered_map<std::string, UIBase*> idPopupMap;
    std::unordered_map<std::type_index, UIBase*> typePopupMap;
    std::vector<PopupQueueItem> queue;
    UIControlModule* manager = nullptr;
    IUIPanelLayer* panelLayer = nullptr;
    std::string backgroundPath_;
};
