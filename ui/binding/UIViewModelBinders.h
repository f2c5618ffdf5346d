#pragma once
// Binders that drive another view model: initialise it with a bound value (UIViewModelBinder) or
// with the values of several members as one list (UIComplexViewModelBinder), destroying it first
// whenever they initialised it before, and once more when they are disabled.
#include <memory>
#include <string>
#include <vector>

#include "ui/binding/BindingProperty.h"
#include "ui/binding/UIBinderBase.h"
#include "ui/binding/ViewModelBase.h"

class UIViewModelBinder : public UIBinderBase {
public:
    BindingProperty bindingProperty;
    // Set in the scene.
    engine::ObjectRef<ViewModelBase> targetViewModel;
    bool isInitialized = false;
    // From a template: the path (as UIScenePaths.h reads it) of the target's object, resolved when
    // the binder is first enabled without a target.
    std::string targetViewModelPath;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void ViewModelBaseOnPropertyChanged(AViewModel* sender, const std::string& propertyName) override;

private:
    void Refresh();
};

class UIComplexViewModelBinder : public UIBinderBase {
public:
    // The members whose notifications redraw.
    std::vector<BindingProperty> bindingProperties;
    // The members whose values are passed, in order.
    std::vector<BindingProperty> parameterProperties;
    engine::ObjectRef<ViewModelBase> targetViewModel;
    bool isInitialized = false;
    // The one list handed to the target at every redraw, refilled each time.
    BindingList parameterBuffer = std::make_shared<std::vector<BindingValue>>();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void ViewModelBaseOnPropertyChanged(AViewModel* sender, const std::string& propertyName) override;

private:
    void Refresh();
    void DestroyTarget();
};
