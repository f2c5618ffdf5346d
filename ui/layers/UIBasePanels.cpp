/*
 * Reads panel ids and their properties from a settings asset and turns them into the base panel
 * set of the control module. Loading only fills the list; the panels reach the screen through
 * LoadBasePanels.
 */
#include "ui/layers/UIBasePanels.h"

#include "platform/json/Json.h"
#include "ui/framework/UIControlModule.h"
#include "ui/framework/UIManager.h"

static void ReadJson(const json::Value& object, UIPanelProperties& properties) {
    json::Read(object, "priority", properties.priority);
}

static void ReadJson(const json::Value& object, OverriddenPanelData& panel) {
    json::Read(object, "id", panel.id);
    json::Read(object, "properties", panel.properties);
}

std::unique_ptr<UIBasePanels> UIBasePanels::Load(const char* path) { return LoadAsset<UIBasePanels>(path); }

void UIBasePanels::ReadFields(const json::Value& object) {
    OrvelSettingsObject::ReadFields(object);
    json::Read(object, "panels", panels);
}

void UIBasePanels::LoadBasePanels(bool showImmediately) const {
    UIPanelSet set;
    // Each update ignores the default clone it is passed and returns the entry's own properties
    // instead.
    for (const auto& panel : panels)
        set.Set(panel.id, [properties = panel.properties](std::shared_ptr<IUIProperties>) {
            return std::shared_ptr<IUIProperties>(properties);
        });
    if (UIControlModule* control = UIManager::GetModule<UIControlModule>())
        control->SetBasePanels(std::move(set), showImmediately);
}
