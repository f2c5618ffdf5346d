#pragma once
// Misuse of the flying-object module and the animated progress bar.
#include "ui/framework/UIFrameworkErrors.h"

class FlyingException : public UIFrameworkException {
public:
    using UIFrameworkException::UIFrameworkException;
};

// A progress bar read or set before either Initialize gave it its limits.
class ProgressBarNotInitializedException : public FlyingException {
public:
    using FlyingException::FlyingException;
};

// A progress bar target whose type is none of the known ones.
class InvalidTargetTypeException : public FlyingException {
public:
    using FlyingException::FlyingException;
};
