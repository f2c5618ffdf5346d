/*
 * Keeps one settings object in a static pointer, filled on the first call to Instance and emptied
 * by a registered reset, after which the next call loads again. Enum fields pass through an int,
 * so that their range is checked before the cast.
 */
#include "devtools/console/OrvelConsoleSettings.h"

#include <fmt/format.h>

#include "platform/engine/ResetRegistry.h"
#include "platform/json/JsonErrors.h"

void ReadJson(const json::Value& object, CommandAlias& alias) {
    json::Read(object, "name", alias.name);
    json::Read(object, "command", alias.command);
    json::Read(object, "aliasCommand", alias.aliasCommand);
    json::Read(object, "category", alias.category);
}

OrvelConsoleSettings& OrvelConsoleSettings::Instance() {
    // The static registers the reset once, however often Instance runs. The reset destroys the
    // object, so a reference to it must not be kept across one.
    static const bool resetRegistered = [] {
        engine::ResetRegistry::Register("devtools.console-settings", [] { instance.reset(); });
        return true;
    }();
    (void)resetRegistered;
    if (!instance) instance = LoadAsset<OrvelConsoleSettings>(path);
    // The defaults are kept like a loaded asset, so a missing one is not looked for again until a
    // reset.
    if (!instance) instance = std::make_unique<OrvelConsoleSettings>();
    return *instance;
}

void OrvelConsoleSettings::ReadFields(const json::Value& object) {
    OrvelSettingsObject::ReadFields(object);
    int position = static_cast<int>(triggerPosition);
    json::Read(object, "triggerPosition", position);
    if (position < static_cast<int>(TriggerPosition::None) || position > static_cast<int>(TriggerPosition::BottomLeft))
        throw json::ReadException(fmt::format("triggerPosition {} is not a corner (0 to 4)", position));
    triggerPosition = static_cast<TriggerPosition>(position);
    json::Read(object, "toggleKey", toggleKey);
    int levels = static_cast<int>(engineLogTypes);
    json::Read(object, "engineLogTypes", levels);
    // The levels are flags, so the highest set is 1 + 2 + 4 = 7.
    if (levels < 0 || levels > 7)
        throw json::ReadException(fmt::format("engineLogTypes {} is not a set of levels (0 to 7)", levels));
    engineLogTypes = static_cast<EngineLogType>(levels);
    json::Read(object, "commandAliases", commandAliases);
}
