/*
 * Wraps text in rich-text tags and returns the result as a new string. The text goes in unchanged,
 * so calls can be nested, the outer call's tags ending up outermost.
 */
#include "core/logging/StringLoggingExtensions.h"

#include <fmt/format.h>

std::string StringLoggingExtensions::Colored(std::string_view message, std::string_view colorCode) {
    return fmt::format("<color=#{}>{}</color>", colorCode, message);
}

std::string StringLoggingExtensions::Sized(std::string_view message, int size) {
    return fmt::format("<size={}>{}</size>", size, message);
}

std::string StringLoggingExtensions::Bold(std::string_view message) { return fmt::format("<b>{}</b>", message); }

std::string StringLoggingExtensions::Italics(std::string_view message) { return fmt::format("<i>{}</i>", message); }
