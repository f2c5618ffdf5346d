/*
 * Fills settings from JSON text in three stages, parsing, checking for an object and reading the
 * fields, and logs a failure at any of them instead of passing it to the caller.
 */
#include "core/services/OrvelSettingsObject.h"

#include <fmt/format.h>

#include "platform/engine/Log.h"

void OrvelSettingsObject::FillFields(std::string_view json) {
    auto parsed = json::Parse(json);
    if (!parsed) {
        engine::Log::Error(fmt::format("{} settings: the text is not JSON: {}", VisibleName(), parsed.error()));
        return;
    }
    if (!parsed->is_object()) {
        engine::Log::Error(
            fmt::format("{} settings: expected a JSON object, found {}", VisibleName(), parsed->type_name()));
        return;
    }
    try {
        // Virtual, so a derived class's fields are read too.
        ReadFields(*parsed);
    } catch (const json::ReadException& error) {
        engine::Log::Error(fmt::format("{} settings: {}", VisibleName(), error.what()));
    }
}

void OrvelSettingsObject::ReadFields(const json::Value& object) { json::Read(object, "Priority", priority); }
