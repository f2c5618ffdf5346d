/*
 * Both binders keep a target view model in step with bound values by destroying and initialising
 * it again. isInitialized marks an Initialize that still awaits its Destroy, so the next redraw or
 * the disabling ends it exactly once. The flag is cleared before Destroy is called, so a call that
 * led back here would not destroy twice.
 */
#include "ui/binding/UIViewModelBinders.h"

#include "core/logging/Dbg.h"
#include "ui/framework/UIScenePaths.h"

void UIViewModelBinder::OnEnable() {
    UIBinderBase::OnEnable();
    // A target already set wins over the path. A failed lookup leaves the target empty, so the
    // next enabling searches and reports again.
    if (!targetViewModel && !targetViewModelPath.empty()) {
        engine::SceneObject* o = FindUIObject(sceneObject(), targetViewModelPath);
        if (o != nullptr) targetViewModel = o->GetBehaviour<ViewModelBase>();
        if (!targetViewModel)
            Dbg::LogError<UIViewModelBinder>("No view model at " + targetViewModelPath + " under " +
                                             sceneObject().name());
    }
    Refresh();
}

void UIViewModelBinder::OnDisable() {
    UIBinderBase::OnDisable();
    if (isInitialized) {
        isInitialized = false;
        if (ViewModelBase* target = targetViewModel.get()) target->Destroy();
    }
}

void UIViewModelBinder::ViewModelBaseOnPropertyChanged(AViewModel*, const std::string& propertyName) {
    if (propertyName == bindingProperty.name) Refresh();
}

void UIViewModelBinder::Refresh() {
    ViewModelBase* target = targetViewModel.get();
    if (isInitialized) {
        isInitialized = false;
        if (target != nullptr) target->Destroy();
    }
    BindingValue value = bindingProperty.GetPropertyValue(viewModel());
    if (!value.HasValue() || target == nullptr) return;
    isInitialized = true;
    target->Initialize(std::move(value));
}

void UIComplexViewModelBinder::OnEnable() {
    UIBinderBase::OnEnable();
    Refresh();
}

void UIComplexViewModelBinder::OnDisable() {
    UIBinderBase::OnDisable();
    DestroyTarget();
}

void UIComplexViewModelBinder::ViewModelBaseOnPropertyChanged(AViewModel*, const std::string& propertyName) {
    // Once per matching entry, as a member may be listed more than once.
    for (std::size_t i = 0; i < bindingProperties.size(); ++i)
        if (bindingProperties[i].name == propertyName) Refresh();
}

void UIComplexViewModelBinder::DestroyTarget() {
    if (!isInitialized) return;
    isInitialized = false;
    if (ViewModelBase* target = targetViewModel.get()) target->Destroy();
}

void UIComplexViewModelBinder::Refresh() {
    if (parameterBuffer == nullptr) parameterBuffer = std::make_shared<std::vector<BindingValue>>();
    std::vector<BindingValue>& buffer = *parameterBuffer;
    // The target shares this list, so one that kept it sees the new contents before its Destroy
    // runs.
    buffer.clear();
    bool anyValue = false;
    for (BindingProperty& property : parameterProperties) {
        buffer.push_back(property.GetPropertyValue(viewModel()));
        anyValue = anyValue || buffer.back().HasValue();
    }
    // One value is enough to pass the list, gaps included, so positions match parameterProperties.
    // With none, the target is just destroyed.
    if (!anyValue) buffer.clear();
    DestroyTarget();
    ViewModelBase* target = targetViewModel.get();
    if (buffer.empty() || target == nullptr) return;
    isInitialized = true;
    target->Initialize(BindingValue(parameterBuffer));
}
