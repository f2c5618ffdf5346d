#pragma once
// Exceptions the engine layer throws for misuse and for date-time values it cannot represent or
// read. Every other failure is logged and the code goes on.
#include <stdexcept>
#include <string>

namespace engine {

// The base of every exception of the engine layer.
class EngineException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A call the engine cannot honour: no current engine, a second engine, a behaviour created
// outside AddBehaviour, a change to an object that is being destroyed, and the like.
class EngineMisuseException : public EngineException {
public:
    using EngineException::EngineException;
};

// An object or behaviour reached through an ObjectRef after it was destroyed.
class DestroyedObjectException : public EngineException {
public:
    using EngineException::EngineException;
};

// A date-time or time span outside years 1 to 9999 (or not a finite number of seconds).
class DateTimeOutOfRangeException : public EngineException {
public:
    using EngineException::EngineException;
};

// A text that is not a date-time of the expected form.
class DateTimeFormatException : public EngineException {
public:
    using EngineException::EngineException;
};

// A template or one of its components' fields that cannot be read.
class TemplateException : public EngineException {
public:
    using EngineException::EngineException;
};

// A scene name that no scene was registered under.
class SceneNotFoundException : public EngineException {
public:
    using EngineException::EngineException;
};

// An animation clip asked for by a name the animation does not hold.
class AnimationClipNotFoundException : public EngineException {
public:
    using EngineException::EngineException;
};

// The engine's online services could not start.
class OnlineServicesException : public EngineException {
public:
    using EngineException::EngineException;
};

}  // namespace engine
