/*
 * Passes handlers straight to the public PropertyChanged event, so those added here and those
 * added on the event itself are raised together.
 */
#include "ui/framework/AViewModel.h"

void AViewModel::AddPropertyChanged(PropertyChangedHandler handler) { PropertyChanged.Add(std::move(handler)); }

void AViewModel::RemovePropertyChanged(const PropertyChangedHandler& handler) { PropertyChanged.Remove(handler); }

void AViewModel::OnPropertyChanged(const std::string& propertyName) {
    if (PropertyChanged.Empty()) return;
    PropertyChanged.Invoke(this, propertyName);
}
