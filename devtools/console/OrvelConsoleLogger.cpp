#include "devtools/console/OrvelConsoleLogger.h"

void OrvelConsoleLogger::Log(std::string_view message) {
    content_.append(message);
    content_.push_back('\n');
}
