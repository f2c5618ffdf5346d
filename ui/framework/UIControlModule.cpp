/*
 * Ties the frames below a scene object to two layers, then passes requests on. Initialize finds
 * the layers, initialises them, and registers and initialises the frames whose layer exists. Later
 * calls go straight to panelLayer or popupLayer and are dropped without a log when that pointer is
 * null.
 */
#include "ui/framework/UIControlModule.h"

#include <fmt/format.h>

#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "ui/framework/UIBase.h"
#include "ui/framework/UIPanel.h"
#include "ui/framework/UIPopup.h"
#include "ui/framework/UIScenePaths.h"

namespace {

// Returns null both when the path finds no object and when the object lacks the behaviour, so
// callers check for one failure.
template <class Layer>
Layer* FindLayer(engine::SceneObject& holder, const std::string& path) {
    engine::SceneObject* o = FindUIObject(holder, path);
    return o ? o->GetBehaviour<Layer>() : nullptr;
}

}  // namespace

void UIControlModule::Initialize() {
    if (isInitialized) {
        engine::Log::Warning("UIManager is already initialized.");
        return;
    }
    // A layer assigned beforehand wins over its path. A missing layer is logged below but does not
    // stop the other one from being set up.
    if (!panelLayer && !panelLayerPath_.empty()) panelLayer = FindLayer<IUIPanelLayer>(sceneObject(), panelLayerPath_);
    if (!popupLayer && !popupLayerPath_.empty()) popupLayer = FindLayer<IUIPopupLayer>(sceneObject(), popupLayerPath_);
    if (!panelLayer) engine::Log::Error(fmt::format("UIControlModule on \"{}\" has no panel layer", name()));
    if (!popupLayer) engine::Log::Error(fmt::format("UIControlModule on \"{}\" has no popup layer", name()));
    if (panelLayer) panelLayer->Initialize(*this);
    if (popupLayer) popupLayer->Initialize(*this);

    for (UIBase* frame : sceneObject().GetBehavioursInChildren<UIBase>(true)) {
        // Popup is tested first, so a frame that is both kinds goes to the popup layer alone, and
        // is skipped rather than treated as a panel when that layer is missing.
        if (dynamic_cast<IUIPopup*>(frame)) {
            if (!popupLayer) continue;
            // Register throws on a duplicate id or class; the loop then ends with this frame not
            // initialised and isInitialized still false.
            popupLayer->Register(*frame);
            frame->Initialize(*this);
        } else if (dynamic_cast<IUIPanel*>(frame)) {
            if (!panelLayer) continue;
            panelLayer->Register(*frame);
            frame->Initialize(*this);
        }
    }
    isInitialized = true;
}

void UIControlModule::ShowPopup(const std::string& id, UIPropertiesUpdate propertiesUpdate) {
    if (popupLayer) popupLayer->Show(id, std::move(propertiesUpdate));
}
void UIControlModule::HidePopup(const std::string& id) {
    if (popupLayer) popupLayer->Hide(id);
}
void UIControlModule::ShowPanel(const std::string& id, UIPropertiesUpdate propertiesUpdate) {
    if (panelLayer) panelLayer->Show(id, std::move(propertiesUpdate));
}
void UIControlModule::HidePanel(const std::string& id) {
    if (panelLayer) panelLayer->Hide(id);
}
void UIControlModule::ShowPopup(std::type_index type, UIPropertiesUpdate propertiesUpdate) {
    if (popupLayer) popupLayer->Show(type, std::move(propertiesUpdate));
}
void UIControlModule::HidePopup(std::type_index type) {
    if (popupLayer) popupLayer->Hide(type);
}
void UIControlModule::ShowPanel(std::type_index type, UIPropertiesUpdate propertiesUpdate) {
    if (panelLayer) panelLayer->Show(type, std::move(propertiesUpdate));
}
void UIControlModule::HidePanel(std::type_index type) {
    if (panelLayer) panelLayer->Hide(type);
}

// The set is taken by value and moved on, while SetPanels keeps a pointer because null has its own
// meaning there.
void UIControlModule::SetBasePanels(UIPanelSet panels, bool showImmediately) {
    if (panelLayer) panelLayer->SetBasePanels(std::move(panels), showImmediately);
}
void UIControlModule::SetPanels(const UIPanelSet* panels) {
    if (panelLayer) panelLayer->SetPanels(panels);
}
void UIControlModule::HideAllPanels() {
    if (panelLayer) panelLayer->HideAll();
}
void UIControlModule::HideAllPopups() {
    if (popupLayer) popupLayer->HideAll();
}
