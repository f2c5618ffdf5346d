/*
 * Gives view models empty Initialize and Destroy bodies and ties them to enabling and disabling in
 * Visible mode; an override of OnEnable or OnDisable must call the base to keep this.
 */
#include "ui/binding/ViewModelBase.h"

void ViewModelBase::Initialize(BindingValue /*arg*/) {}

void ViewModelBase::Destroy() {}

BindingSource ViewModelBase::GetBindingMembers() const {
    static const BindingTable<ViewModelBase> table;
    return BindingSource::Of(this, table);
}

void ViewModelBase::OnEnable() {
    if (initializationMode == ViewModelInitializationMode::Visible) Initialize({});
}

void ViewModelBase::OnDisable() {
    if (initializationMode == ViewModelInitializationMode::Visible) Destroy();
}
