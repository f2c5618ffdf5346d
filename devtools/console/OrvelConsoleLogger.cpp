/*
 * Gathers the console's text in one growing string and passes the whole of it to OnLogChanged
 * after each append or clear made here. Text arrives from direct calls and from a listener on the
 * engine's log, which lets through the levels chosen in engineLogType.
 */
#include "devtools/console/OrvelConsoleLogger.h"

#include <fmt/format.h>

#include "platform/engine/Application.h"
#include "platform/engine/Clock.h"

namespace {
// The tag of mirrored engine lines.
constexpr std::string_view ENGINE_TAG = "[Engine]";
}  // namespace

OrvelConsoleLogger::OrvelConsoleLogger() {
    stringBuilder = fmt::format(
        "\n\n\n<b><color=#ED184A>Orvel Console v1.1.2</color></b>\n{} - {}\n\ntype 'cmdlist' to see all commands\n"
        "type 'help <cmd>' to see info about <cmd>\n\n",
        engine::Application::productName(), engine::Application::version());
    Changed();
    // The constructing thread is taken as the main one, so construct the logger there; lines from
    // other threads are dropped.
    const std::thread::id mainThread = std::this_thread::get_id();
    logHandle_ = engine::Log::AddListener([this, mainThread](engine::LogLevel level, const std::string& message) {
        // Only the main thread's lines: this logger is not touched from any other.
        if (std::this_thread::get_id() != mainThread) return;
        HandleLog(level, message);
    });
    engineLogType = OrvelConsoleSettings::Instance().EngineLogTypes();
}

OrvelConsoleLogger::~OrvelConsoleLogger() {
    // The listener captured `this`, so it has to go before the object does. A negative handle is
    // taken to mean there is nothing to remove.
    if (logHandle_ >= 0) engine::Log::RemoveListener(logHandle_);
}

void OrvelConsoleLogger::Log(std::string_view message) {
    stringBuilder.append(message);
    stringBuilder.push_back('\n');
    Changed();
}

void OrvelConsoleLogger::LogError(std::string_view message) {
    stringBuilder.append(fmt::format("<color=red>{}</color>", message));
    stringBuilder.push_back('\n');
    Changed();
}

// The opening banner is part of the same string and goes too.
void OrvelConsoleLogger::Clear() {
    stringBuilder.clear();
    Changed();
}

bool OrvelConsoleLogger::IsLogLevel(EngineLogType type) const {
    const int flags = static_cast<int>(type);
    // Every requested bit must be set, not just one: with a mask of 5, asking for 4 succeeds and
    // asking for 6 fails.
    return (static_cast<int>(engineLogType) & flags) == flags;
}

void OrvelConsoleLogger::Changed() { OnLogChanged.Invoke(this, stringBuilder); }

// The engine's lines carry no stack trace here, so an error's third line is empty.
void OrvelConsoleLogger::HandleLog(engine::LogLevel level, const std::string& message) {
    const std::string head = fmt::format("{} [{}]", ENGINE_TAG, engine::Clock::UtcNow().ToString());
    switch (level) {
        // Exceptions have no flag of their own here; they are shown or hidden with errors.
        case engine::LogLevel::Error:
        case engine::LogLevel::Exception:
            if (IsLogLevel(EngineLogType::Error)) LogError(fmt::format("{}\n{}\n{}", head, message, ""));
            break;
        case engine::LogLevel::Warning:
            if (IsLogLevel(EngineLogType::Warning)) Log(fmt::format("{}\n{}", head, message));
            break;
        case engine::LogLevel::Info:
            if (IsLogLevel(EngineLogType::Log)) Log(fmt::format("{}\n{}", head, message));
            break;
    }
}
