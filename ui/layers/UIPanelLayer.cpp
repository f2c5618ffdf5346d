/*
 * Shows and hides panels by id or by class and keeps a list of the active ones. Register fills two
 * maps over the same frames, and both kinds of lookup end in ShowPanel or HidePanel. A panel joins
 * the list when shown and leaves it only when its hide completes, so the list also holds panels
 * that are still animating out. Base panels are a stored set that can be applied again later
 * through SetPanels.
 */
#include "ui/layers/UIPanelLayer.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/logging/ClassName.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "ui/framework/UIBase.h"
#include "ui/framework/UIFrameworkErrors.h"
#include "ui/framework/UIScenePaths.h"

void UIPanelLayer::Initialize(UIControlModule& /*manager*/) {
    for (auto& p : priorities) {
        // A parent that is already set wins over its path, so a repeated call looks up only those
        // still unresolved.
        if (p.transform || p.path.empty()) continue;
        p.transform = FindUIObject(sceneObject(), p.path);
        if (!p.transform) engine::Log::Error(fmt::format("UIPanelLayer: no parent node at \"{}\"", p.path));
    }
}

void UIPanelLayer::Register(UIBase& element) {
    // Gives the concrete class of the frame, not UIBase, so it matches lookups by the derived
    // type.
    const std::type_index type(typeid(element));
    // Both keys are checked before either map changes, so a refused panel leaves no half
    // registration behind.
    if (idPanelMap.count(element.ID()))
        throw DuplicateKeyException(fmt::format("A panel with the id \"{}\" is registered already", element.ID()));
    if (typePanelMap.count(type))
        throw DuplicateKeyException(
            fmt::format("A panel of class {} is registered already", logging::ShortClassName(type)));
    idPanelMap.emplace(element.ID(), &element);
    typePanelMap.emplace(type, &element);
}

void UIPanelLayer::Show(const std::string& id, UIPropertiesUpdate propertiesUpdate) {
    auto it = idPanelMap.find(id);
    // An unknown id is ignored without a log line.
    if (it != idPanelMap.end()) ShowPanel(it->second, propertiesUpdate);
}

void UIPanelLayer::Show(std::type_index type, UIPropertiesUpdate propertiesUpdate) {
    auto it = typePanelMap.find(type);
    if (it != typePanelMap.end()) ShowPanel(it->second, propertiesUpdate);
}

void UIPanelLayer::Hide(const std::string& id) {
    auto it = idPanelMap.find(id);
    if (it != idPanelMap.end()) HidePanel(it->second);
}

void UIPanelLayer::Hide(std::type_index type) {
    auto it = typePanelMap.find(type);
    if (it != typePanelMap.end()) HidePanel(it->second);
}

void UIPanelLayer::ShowPanel(UIBase* panel, const UIPropertiesUpdate& propertiesUpdate) {
    // Without an update the panel is shown with null properties, not with its defaults; the
    // default clone is only the input of the update.
    std::shared_ptr<IUIProperties> properties =
        propertiesUpdate ? propertiesUpdate(panel->GetDefaultPropertyClone()) : nullptr;
    const auto* panelProperties = dynamic_cast<const UIPanelProperties*>(properties.get());
    // Null properties, or ones that are not panel properties, fall back to the default priority.
    const UIPanelPriority priority = panelProperties ? panelProperties->priority : UIPanelPriority::Default;
    panel->SetParent(ParentOf(priority), -1);
    panel->Show(properties, {});
    // Showing a panel that is already active must not add a second entry.
    const bool listed = std::any_of(activeList.begin(), activeList.end(),
                                    [panel](const PanelListItem& item) { return item.panel == panel; });
    if (!listed) activeList.push_back({panel, priority});
}

void UIPanelLayer::HidePanel(UIBase* panel) {
    // The entry goes in the completion callback: during this call for a panel without transitions,
    // later for one that animates.
    panel->Hide([this, panel] {
        std::erase_if(activeList, [panel](const PanelListItem& item) { return item.panel == panel; });
    });
}

void UIPanelLayer::SetPanels(const UIPanelSet* panels) {
    // A panel without transitions leaves the list inside Hide, so walk from the last entry.
    for (std::size_t i = activeList.size(); i-- > 0;) {
        // One hide can remove several entries through its callbacks. If a list of three shrinks to
        // one while index 2 is handled, index 1 is skipped here and the walk goes on at 0.
        if (i >= activeList.size()) continue;
        UIBase* panel = activeList[i].panel;
        if (!panels || !panels->Contains(panel->ID())) HidePanel(panel);
    }
    if (!panels) return;
    const UIPanelSet wanted = *panels;  // a show may change the caller's set
    // Panels that stayed active are shown again as well, so they take on the properties of the new
    // set.
    for (const auto& entry : wanted) Show(entry.id, entry.update);
}

void UIPanelLayer::SetBasePanels(UIPanelSet panels, bool showImmediately) {
    basePanels = std::move(panels);
    if (showImmediately) {
        // SetPanels reads through the pointer while it hides panels, and a callback could replace
        // the base set meanwhile; the copy stays valid.
        const UIPanelSet copy = *basePanels;
        SetPanels(&copy);
    }
}

void UIPanelLayer::HideAll() {
    for (std::size_t i = activeList.size(); i-- > 0;) {
        if (i >= activeList.size()) continue;
        HidePanel(activeList[i].panel);
    }
}

void UIPanelLayer::ShowBasePanels() {
    if (basePanels) {
        const UIPanelSet copy = *basePanels;
        SetPanels(&copy);
    } else {
        // With no base set stored, the null set hides every active panel and shows none.
        SetPanels(nullptr);
    }
}

UIPanelSet UIPanelLayer::BasePanelIds() const { return basePanels ? *basePanels : UIPanelSet{}; }

engine::SceneObject* UIPanelLayer::ParentOf(UIPanelPriority priority) const {
    // The first entry with the priority wins; a priority without an entry gives a null parent.
    for (const auto& p : priorities)
        if (p.priority == priority) return p.transform;
    return nullptr;
}
