#pragma once
// Misuse of the UI framework: a duplicate module or frame, properties of the wrong class, a frame
// used before its control module initialised it.
#include <stdexcept>
#include <string>

class UIFrameworkException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A second module of one class in the manager, or a second frame with one id or of one class in a layer.
class DuplicateKeyException : public UIFrameworkException {
public:
    using UIFrameworkException::UIFrameworkException;
};

// Properties handed to a frame or a layer that are not of the class it is shown with.
class InvalidCastException : public UIFrameworkException {
public:
    using UIFrameworkException::UIFrameworkException;
};

// A frame shown or hidden before its control module initialised it.
class FrameNotInitializedException : public UIFrameworkException {
public:
    using UIFrameworkException::UIFrameworkException;
};
