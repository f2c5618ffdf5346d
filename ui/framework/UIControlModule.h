#pragma once
// The module that owns the frames: at Initialize it registers every panel and popup below its
// scene object with its panel and popup layer and initialises them; then it forwards show and hide
// requests to those layers. An id or class that no frame of the layer has is ignored.
//
// In a template: {"type": "UIControlModule", "panelLayer": "Panels", "popupLayer": "Popups"},
// paths as UIScenePaths.h reads them, resolved at Initialize.
#include <string>
#include <typeindex>
#include <typeinfo>

#include "ui/framework/IUILayer.h"
#include "ui/framework/UIModule.h"
#include "ui/framework/UIPanelSet.h"

class UIControlModule : public UIModule {
public:
    IUIPanelLayer* panelLayer = nullptr;
    IUIPopupLayer* popupLayer = nullptr;

    // A second call logs the warning "UIManager is already initialized." and changes nothing.
    void Initialize() override;
    void Destroy() override {}
    bool IsInitialized() const { return isInitialized; }

    void ShowPopup(const std::string& id, UIPropertiesUpdate propertiesUpdate = {});
    void HidePopup(const std::string& id);
    void ShowPanel(const std::string& id, UIPropertiesUpdate propertiesUpdate = {});
    void HidePanel(const std::string& id);

    // The same, finding the frame by its exact class.
    template <class T>
    void ShowPopup(UIPropertiesUpdate propertiesUpdate = {}) {
        ShowPopup(std::type_index(typeid(T)), std::move(propertiesUpdate));
    }
    template <class T>
    void HidePopup() {
        HidePopup(std::type_index(typeid(T)));
    }
    template <class T>
    void ShowPanel(UIPropertiesUpdate propertiesUpdate = {}) {
        ShowPanel(std::type_index(typeid(T)), std::move(propertiesUpdate));
    }
    template <class T>
    void HidePanel() {
        HidePanel(std::type_index(typeid(T)));
    }
    void ShowPopup(std::type_index type, UIPropertiesUpdate propertiesUpdate);
    void HidePopup(std::type_index type);
    void ShowPanel(std::type_index type, UIPropertiesUpdate propertiesUpdate);
    void HidePanel(std::type_index type);

    void SetBasePanels(UIPanelSet panels, bool showImmediately);
    void SetPanels(const UIPanelSet* panels);
    void HideAllPanels();
    void HideAllPopups();

    void SetLayerPaths(std::string panelLayerPath, std::string popupLayerPath) {
        panelLayerPath_ = std::move(panelLayerPath);
        popupLayerPath_ = std::move(popupLayerPath);
    }

private:
    bool isInitialized = false;
    std::string panelLayerPath_;
    std::string popupLayerPath_;
};
