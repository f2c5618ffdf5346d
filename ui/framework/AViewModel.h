#pragma once
// The change-notifying base of every frame: binders on the frame's scene object listen to
// PropertyChanged and redraw the property it names. Main thread only.
#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Event.h"

class AViewModel : public engine::Behaviour {
public:
    // Handlers receive the sender and the exact, case-sensitive name of the changed property.
    using PropertyChangedEvent = engine::Event<AViewModel*, const std::string&>;
    using PropertyChangedHandler = PropertyChangedEvent::Listener;

    virtual void AddPropertyChanged(PropertyChangedHandler handler);
    virtual void RemovePropertyChanged(const PropertyChangedHandler& handler);

    // Raises PropertyChanged with this object as sender when anyone listens; nothing otherwise.
    void OnPropertyChanged(const std::string& propertyName);

    PropertyChangedEvent PropertyChanged;
};
