#include "devtools/console/OrvelConsole.h"

OrvelConsoleLogger& OrvelConsole::Logger() {
    static OrvelConsoleLogger logger;
    return logger;
}
