#pragma once
// The console's settings asset, the resource "OrvelConsoleSettings": the trigger's screen corner,
// the key that opens and closes the console, the engine log levels mirrored into the console's
// log and the command aliases. When the resources hold none (or it does not read, logged), the
// defaults are used. Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "core/services/OrvelSettingsObject.h"

// The screen corner of the console's trigger button; None hides it.
enum class TriggerPosition {
    None = 0,
    TopLeft = 1,
    TopRight = 2,
    BottomRight = 3,
    BottomLeft = 4
};

// Engine log levels, as flags.
enum class EngineLogType {
    None = 0,
    Error = 1,
    Warning = 2,
    Log = 4
};

// A quick-access entry titled `name` that runs the console line `command`, and, when
// `aliasCommand` is not empty, a command of that id with the same effect.
struct CommandAlias {
    std::string name;
    std::string command;
    std::string aliasCommand;
    std::string category = "Default";
};
void ReadJson(const json::Value& object, CommandAlias& alias);

class OrvelConsoleSettings : public OrvelSettingsObject {
public:
    static constexpr const char* path = "OrvelConsoleSettings";

    TriggerPosition triggerPosition = TriggerPosition::TopRight;
    std::string toggleKey = "tab";  // an input key name (Input.h)
    EngineLogType engineLogTypes = EngineLogType::Error;
    std::vector<CommandAlias> commandAliases;

    std::string VisibleName() const override { return "Orvel Console"; }

    // The asset, loaded on first use and kept; the defaults when there is none.
    static OrvelConsoleSettings& Instance();

    TriggerPosition Position() const { return triggerPosition; }
    const std::string& ToggleKey() const { return toggleKey; }
    EngineLogType EngineLogTypes() const { return engineLogTypes; }
    const std::vector<CommandAlias>& CommandAliases() const { return commandAliases; }

protected:
    // Throws json::ReadException for a corner or a set of levels out of range.
    void ReadFields(const json::Value& object) override;

private:
    static inline std::unique_ptr<OrvelConsoleSettings> instance;
};
