#pragma once
// Binders that show one child instance of a bound template under their own object: a fresh copy
// each time (UITemplateBinder), or a copy taken from and given back to the scene-object pool
// (UIPooledTemplateBinder, which also takes a template's resource path as a text).
#include <memory>
#include <string>

#include "platform/engine/Template.h"
#include "ui/binding/BindingProperty.h"
#include "ui/binding/UIBinderBase.h"

// A template value, as view models expose one.
using BindingTemplate = std::shared_ptr<const engine::Template>;

class UITemplateBinder : public UIBinderBase {
public:
    BindingProperty templateResourceBindingProperty;
    // The current instance.
    engine::ObjectRef<engine::SceneObject> go;

protected:
    void OnEnable() override;
    void ViewModelBaseOnPropertyChanged(AViewModel* sender, const std::string& propertyName) override;

private:
    void Refresh();
};

// Disabling the binder keeps its instance.
class UIPooledTemplateBinder : public UIBinderBase {
public:
    BindingProperty templateResourceBindingProperty;
    engine::ObjectRef<engine::SceneObject> go;

protected:
    void OnEnable() override;
    void ViewModelBaseOnPropertyChanged(AViewModel* sender, const std::string& propertyName) override;

private:
    void Refresh();
};
