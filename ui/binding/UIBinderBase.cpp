/*
 * Ties a binder to its view model's change notifications between enable and disable. The view
 * model subscribed to is remembered apart from the public reference, and Dispatch checks the
 * sender against it.
 */
#include "ui/binding/UIBinderBase.h"

#include "core/logging/Dbg.h"

void UIBinderBase::OnEnable() {
    if (!viewModelBase) viewModelBase = sceneObject().GetBehaviourInParent<AViewModel>();
    AViewModel* vm = viewModelBase.get();
    // Without a view model nothing is subscribed, and the next enable searches again.
    if (vm == nullptr) {
        Dbg::LogError<UIBinderBase>("No view model on or above " + sceneObject().name() + " to bind to");
        return;
    }
    vm->AddPropertyChanged(AViewModel::PropertyChangedHandler::Bind<&UIBinderBase::Dispatch>(this));
    subscribed_ = vm;
}

void UIBinderBase::OnDisable() {
    // Uses the remembered view model, so a viewModelBase changed in the meantime cannot leave the
    // handler behind.
    if (AViewModel* vm = subscribed_.get())
        vm->RemovePropertyChanged(AViewModel::PropertyChangedHandler::Bind<&UIBinderBase::Dispatch>(this));
    subscribed_.reset();
}

void UIBinderBase::Dispatch(AViewModel* sender, const std::string& propertyName) {
    if (subscribed_.get() == sender) ViewModelBaseOnPropertyChanged(sender, propertyName);
}

void UIBinderBase::ViewModelBaseOnPropertyChanged(AViewModel* /*sender*/, const std::string& /*propertyName*/) {}
