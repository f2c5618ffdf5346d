#pragma once
// Rich-text markup for log lines, as log viewers that render it expect.
#include <string>
#include <string_view>

class StringLoggingExtensions {
public:
    // "<color=#" + colorCode + ">" + message + "</color>"; the code is six hex digits without "#".
    static std::string Colored(std::string_view message, std::string_view colorCode);
    // "<size={size}>{message}</size>"
    static std::string Sized(std::string_view message, int size);
    static std::string Bold(std::string_view message);
    static std::string Italics(std::string_view message);
};
