#pragma once
// The developer console. Only its log is here so far; the single logger comes into being on
// first use.
#include "devtools/console/OrvelConsoleLogger.h"

class OrvelConsole {
public:
    static OrvelConsoleLogger& Logger();
};
