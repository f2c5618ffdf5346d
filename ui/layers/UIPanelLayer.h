#pragma once
// The panel layer: keeps the panels and shows exactly a requested set of them, each under the
// parent node of its priority. Its base panels are shown again around popups (the popup layer
// lays them out). Main thread only.
//
// In a template: {"type": "UIPanelLayer", "priorities": [{"priority": 0, "transform": "Default"}, ...]},
// parent paths as UIScenePaths.h reads them, resolved at Initialize.
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "ui/framework/IUILayer.h"
#include "ui/framework/UIProperties.h"

struct UIPanelPriorityData {
    UIPanelPriority priority = UIPanelPriority::Default;
    engine::SceneObject* transform = nullptr;
    std::string path;  // where a template names the parent node
};

class UIPanelLayer : public engine::Behaviour, public IUIPanelLayer {
public:
    struct PanelListItem {
        UIBase* panel;
        UIPanelPriority priority;
    };

    using IUIPanelLayer::Hide;
    using IUIPanelLayer::Show;

    std::vector<UIPanelPriorityData> priorities;

    void Initialize(UIControlModule& manager) override;
    void Register(UIBase& element) override;
    void Show(const std::string& id, UIPropertiesUpdate propertiesUpdate) override;
    void Show(std::type_index type, UIPropertiesUpdate propertiesUpdate) override;
    void Hide(const std::string& id) override;
    void Hide(std::type_index type) override;

    void SetBasePanels(UIPanelSet panels, bool showImmediately) override;
    void SetPanels(const UIPanelSet* panels) override;
    void HideAll() override;
    void ShowBasePanels() override;
    UIPanelSet BasePanelIds() const override;

    // The panels shown, in the order first shown.
    const std::vector<PanelListItem>& ActiveList() const { return activeList; }
    // The parent node of a priority: the first entry of `priorities` with it, else null (the top level).
    engine::SceneObject* ParentOf(UIPanelPriority priority) const;

private:
    void ShowPanel(UIBase* panel, const UIPropertiesUpdate& propertiesUpdate);
    void HidePanel(UIBase* panel);

    std::unordered_map<std::string, UIBase*> idPanelMap;
    std::unordered_map<std::type_index, UIBase*> typePanelMap;
    std::vector<PanelListItem> activeList;
    std::optional<UIPanelSet> basePanels;
};
