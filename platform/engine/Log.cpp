/*
 * Passes each log line to standard error, if the echo is on, and then to the listeners in the
 * order they were added. One mutex guards the shared state, and Write works from a snapshot of it,
 * so no lock is held while listeners run.
 */
#include "platform/engine/Log.h"

#include <cstdio>
#include <mutex>
#include <utility>
#include <vector>

namespace engine {

namespace {
struct LogState {
    std::mutex mutex;
    std::vector<std::pair<int, Log::Listener>> listeners;
    int nextHandle = 1;
    bool echo = true;
};

LogState& State() {
    static LogState state;
    return state;
}
}  // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
        case LogLevel::Exception:
            return "exception";
    }
    return "unknown";
}

void Log::Write(LogLevel level, std::string_view text) {
    auto& s = State();
    std::vector<std::pair<int, Listener>> listeners;
    bool echo;
    {
        std::lock_guard lock(s.mutex);
        // Copied so that a listener can itself log or add and remove listeners without locking the
        // mutex twice. One removed after this point may still get the line.
        listeners = s.listeners;
        echo = s.echo;
    }
    const std::string line(text);
    if (echo) {
        std::lock_guard lock(s.mutex);
        std::fprintf(stderr, "%s: %s\n", LogLevelName(level), line.c_str());
    }
    for (auto& [handle, listener] : listeners) listener(level, line);
}

int Log::AddListener(Listener listener) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // Handles are not reused, and Reset leaves the counter alone, so an old handle cannot remove a
    // listener added later.
    const int handle = s.nextHandle++;
    s.listeners.emplace_back(handle, std::move(listener));
    return handle;
}

void Log::RemoveListener(int handle) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.listeners, [handle](const auto& p) { return p.first == handle; });
}

void Log::SetEcho(bool echo) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.echo = echo;
}

void Log::Reset() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.listeners.clear();
    s.echo = true;
}

bool Log::Echo() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    return s.echo;
}

}  // namespace engine
