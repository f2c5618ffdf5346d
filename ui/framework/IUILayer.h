#pragma once
// The layers the control module forwards to: the panel layer and the popup layer. The frames know
// the layers only through these interfaces, so the layers can live in a library above the frames.
#include <string>
#include <typeindex>
#include <typeinfo>

#include "ui/framework/UIPanelSet.h"
#include "ui/framework/UIProperties.h"

class UIBase;
class UIControlModule;

class IUILayer {
public:
    virtual ~IUILayer() = default;

    virtual void Initialize(UIControlModule& manager) = 0;
    // Adds the frame under its id and its exact class; a second frame with that id or of that
    // class throws DuplicateKeyException.
    virtual void Register(UIBase& element) = 0;
    // An id or class the layer does not hold is ignored.
    virtual void Show(const std::string& id, UIPropertiesUpdate propertiesUpdate) = 0;
    virtual void Show(std::type_index type, UIPropertiesUpdate propertiesUpdate) = 0;
    virtual void Hide(const std::string& id) = 0;
    virtual void Hide(std::type_index type) = 0;

    template <class T>
    void Show(UIPropertiesUpdate propertiesUpdate) {
        Show(std::type_index(typeid(T)), std::move(propertiesUpdate));
    }
    template <class T>
    void Hide() {
        Hide(std::type_index(typeid(T)));
    }
};

class IUIPanelLayer : public IUILayer {
public:
    using IUILayer::Hide;
    using IUILayer::Show;

    // Stores the base panels (shown again around popups); with `showImmediately` also SetPanels.
    virtual void SetBasePanels(UIPanelSet panels, bool showImmediately) = 0;
    // Makes exactly these panels shown; null hides every panel.
    virtual void SetPanels(const UIPanelSet* panels) = 0;
    virtual void HideAll() = 0;
    virtual void ShowBasePanels() = 0;
    // A copy of the base panels (empty when none are set).
    virtual UIPanelSet BasePanelIds() const = 0;
};

class IUIPopupLayer : public IUILayer {
public:
    using IUILayer::Hide;
    using IUILayer::Show;

    virtual void HideAll() = 0;
    virtual bool IsActive(const std::string& id) const = 0;
    virtual bool HasActivePopup() const = 0;
};
