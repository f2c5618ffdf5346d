/*
 * Keeps the logging call out of the property template, whose header then needs no logging include.
 */
#include "core/script/OrvelScriptProperty.h"

#include <fmt/format.h>

#include "core/logging/Dbg.h"
#include "core/script/OrvelScript.h"

void LogScriptPropertyWithoutFunction(std::string_view functionId) {
    Dbg::LogError<OrvelScript>(fmt::format("Script property {} has no function to run", functionId));
}
