#pragma once
// Exceptions of the event systems.
#include <string>

#include "platform/ecs/EcsErrors.h"

namespace events {

// A listener list holds a null listener (AddXListener(nullptr)).
class NullListenerException : public ecs::EcsException {
public:
    NullListenerException(const std::string& listenerComponent, const std::string& entityText)
        : EcsException("A null listener is registered in " + listenerComponent + " of " + entityText,
                       "Register listener objects only, and remove them before they are destroyed.") {}
};

}  // namespace events
