#pragma once
// The developer console's log: every line the console and its commands write, in rich-text
// markup, plus mirrored lines of the engine's own log at the levels the console settings choose.
// It only grows until cleared, and hands its listeners the whole text after every change.
// Main thread only: engine lines written on other threads are not mirrored.
#include <string>
#include <string_view>
#include <thread>

#include "devtools/console/OrvelConsoleSettings.h"
#include "platform/engine/Event.h"
#include "platform/engine/Log.h"

class OrvelConsoleLogger {
public:
    // Starts the text with the banner and subscribes to the engine's log.
    OrvelConsoleLogger();
    ~OrvelConsoleLogger();
    OrvelConsoleLogger(const OrvelConsoleLogger&) = delete;
    OrvelConsoleLogger& operator=(const OrvelConsoleLogger&) = delete;

    // Appends `message` as one line.
    void Log(std::string_view message);
    // Appends `message` in red as one line.
    void LogError(std::string_view message);
    // The whole text, one line per entry.
    const std::string& Content() const { return stringBuilder; }
    // Empties the text (the console command "clear").
    void Clear();
    // True when every flag of `type` is among the mirrored engine levels.
    bool IsLogLevel(EngineLogType type) const;

    // Called with (this logger, the whole text) after every change.
    engine::Event<OrvelConsoleLogger*, const std::string&> OnLogChanged;

    std::string stringBuilder;
    EngineLogType engineLogType = EngineLogType::Error;

private:
    void Changed();
    void HandleLog(engine::LogLevel level, const std::string& message);

    int logHandle_ = -1;
};
