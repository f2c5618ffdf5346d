#pragma once
// The base of the game's view models: initialised with an optional argument and destroyed, by
// default each time its scene object is enabled and disabled (Visible); with None only its owner
// (a list or view-model binder, say) does so. A view model subscribes to its data in Initialize
// and unsubscribes in Destroy, and lists its readable members in its binding table.
#include "ui/binding/BindingTable.h"
#include "ui/binding/BindingValue.h"
#include "ui/framework/AViewModel.h"

enum class ViewModelInitializationMode {
    None = 0,
    Visible = 1
};

class ViewModelBase : public AViewModel, public IBindingSource {
public:
    ViewModelInitializationMode initializationMode = ViewModelInitializationMode::Visible;

    // `arg` is whatever the caller passes: nothing when initialised on enable.
    virtual void Initialize(BindingValue arg);
    virtual void Destroy();

    // No members here; each view model returns BindingSource::Of(this, its table).
    BindingSource GetBindingMembers() const override;

protected:
    void OnEnable() override;
    void OnDisable() override;
};
