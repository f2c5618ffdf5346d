#pragma once
// Faults of the layers' data: a popup's panel data of a type outside None, Overlay and Override.
#include "ui/framework/UIFrameworkErrors.h"

class ArgumentOutOfRangeException : public UIFrameworkException {
public:
    using UIFrameworkException::UIFrameworkException;
};
