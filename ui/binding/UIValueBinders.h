#pragma once
// Binders that act only on notifications, not when enabled: an event fired when a bound member
// changes to a value, a rotation about z and a position within the parent rect.
#include <string>

#include "platform/engine/UiEvent.h"
#include "ui/binding/BindingProperty.h"
#include "ui/binding/UIBinderBase.h"

// Fires onChanged when the member changes to a value (not to nothing).
class UIValueChangedBinder : public UIBinderBase {
public:
    BindingProperty valueBindingProperty;
    engine::UiEvent<> onChanged;

protected:
    void ViewModelBaseOnPropertyChanged(AViewModel* sender, const std::string& propertyName) override;
};

// Sets the target's world rotation about z to the bound number (degrees), keeping x and y.
class UIEulerAngleBinder : public UIBinderBase {
public:
    // A rect's object, set in the scene.
    engine::ObjectRef<engine::SceneObject> target;
    BindingProperty zProperty;

protected:
    void ViewModelBaseOnPropertyChanged(AViewModel* sender, const std::string& propertyName) override;
};

// Places the target at a bound float fraction of its parent rect's size delta, per axis.
class UINormalizedPositionBinder : public UIBinderBase {
public:
    engine::ObjectRef<engine::SceneObject> target;
    BindingProperty xProperty;
    BindingProperty yProperty;

protected:
    void ViewModelBaseOnPropertyChanged(AViewModel* sender, const std::string& propertyName) override;
};
