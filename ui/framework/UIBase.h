#pragma once
// A frame of the user interface (a panel or a popup), as its layer and control module see it.
// In a template a frame names its "id"; frames are built by UIFrame<T>.
#include <functional>
#include <memory>
#include <string>

#include "ui/framework/AViewModel.h"
#include "ui/framework/UIProperties.h"

class UIControlModule;

class UIBase : public AViewModel {
public:
    // Set in the scene; the id the shortcuts and the layers know the frame by.
    std::string id;
    const std::string& ID() const { return id; }

    // The frame's scene object.
    virtual engine::SceneObject& Instance() = 0;
    virtual void Initialize(UIControlModule& manager) = 0;
    // Null properties show the frame with none; properties of another class than the frame's throw
    // InvalidCastException. `onShowed` runs when the appear has ended (not on a repeated show).
    virtual void Show(std::shared_ptr<IUIProperties> properties, std::function<void()> onShowed) = 0;
    // `onHide` runs when the disappear has ended (never for a frame that is hidden).
    virtual void Hide(std::function<void()> onHide) = 0;
    // Moves the frame's object under `parent` (null: the top level of its scene).
    virtual void SetParent(engine::SceneObject* parent, int index) = 0;
    virtual std::shared_ptr<IUIProperties> GetDefaultPropertyClone() const = 0;

    // The properties of the current showing as their base interface (none before the first show),
    // for binders that read "Properties." fields by name.
    virtual std::shared_ptr<IUIProperties> CurrentProperties() const = 0;
};
