#pragma once
// Exceptions the engine layer throws for misuse. Every other failure is logged and the code goes on.
#include <stdexcept>
#include <string>

namespace engine {

// A call the engine cannot honour: no current engine, a second engine, a behaviour created
// outside AddBehaviour, a change to an object that is being destroyed, and the like.
class EngineMisuseException : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// An object or behaviour reached through an ObjectRef after it was destroyed.
class DestroyedObjectException : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

}  // namespace engine
