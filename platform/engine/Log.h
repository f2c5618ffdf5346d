#pragma once
// The engine's log stream: lines at a level, handed to every listener. Safe from any thread.
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel {
    Info,
    Warning,
    Error,
    Exception
};

const char* LogLevelName(LogLevel level);

class Log {
public:
    using Listener = std::function<void(LogLevel, const std::string&)>;

    static void Write(LogLevel level, std::string_view text);
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Exception(std::string_view text) { Write(LogLevel::Exception, text); }

    // Listeners are called on the writing thread, outside the stream's lock.
    static int AddListener(Listener listener);
    static void RemoveListener(int handle);

    // Whether lines are also printed to standard error (on by default; tests capture instead).
    static void SetEcho(bool echo);
    static bool Echo();
    // Drops every listener and turns the echo back on (the reset registry's hook).
    static void Reset();
};

}  // namespace engine
