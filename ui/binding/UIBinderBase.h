#pragma once
// The base of every binder: a behaviour on a UI element that listens to the change notifications
// of one view model (the one set, else the nearest on its object or above it) from enable to
// disable, and redraws its element when a notification names one of its members exactly.
#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Object.h"
#include "ui/framework/AViewModel.h"

class UIBinderBase : public engine::Behaviour {
public:
    // Set in the scene, or found when the binder is enabled; kept afterwards.
    engine::ObjectRef<AViewModel> viewModelBase;

protected:
    // Derived binders call these first, then do their own.
    void OnEnable() override;
    void OnDisable() override;
    // A notification of the view model; nothing here.
    virtual void ViewModelBaseOnPropertyChanged(AViewModel* sender, const std::string& propertyName);

    AViewModel* viewModel() const { return viewModelBase.get(); }

private:
    // Passes a notification on while subscribed: a binder disabled during a notification (by a
    // state binder hiding its object, say) still sits in that notification's list of listeners.
    void Dispatch(AViewModel* sender, const std::string& propertyName);

    engine::ObjectRef<AViewModel> subscribed_;
};
