/*
 * Collects log messages through a listener that stays registered from construction to destruction,
 * with echoing switched off meanwhile. The listener appends under the mutex that the queries and
 * Clear also take, so logging and querying may happen on different threads. Lines and Texts return
 * copies, which later messages or a Clear do not change.
 */
#include "platform/engine/testing/LogCapture.h"

namespace engine::testing {

LogCapture::LogCapture() : echoBefore_(Log::Echo()) {
    Log::SetEcho(false);
    handle_ = Log::AddListener([this](LogLevel level, const std::string& text) {
        std::lock_guard lock(mutex_);
        lines_.push_back({level, text});
    });
}

LogCapture::~LogCapture() {
    // The listener captured this object's address, so it is removed before the members it writes
    // to are destroyed.
    Log::RemoveListener(handle_);
    Log::SetEcho(echoBefore_);
}

std::vector<CapturedLine> LogCapture::Lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

std::vector<std::string> LogCapture::Texts(LogLevel level) const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    for (const auto& l : lines_)
        if (l.level == level) out.push_back(l.text);
    return out;
}

bool LogCapture::Contains(std::string_view fragment) const {
    std::lock_guard lock(mutex_);
    for (const auto& l : lines_)
        if (l.text.find(fragment) != std::string::npos) return true;
    return false;
}

bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
    std::lock_guard lock(mutex_);
    for (const auto& l : lines_)
        if (l.level == level && l.text.find(fragment) != std::string::npos) return true;
    return false;
}

void LogCapture::Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

}  // namespace engine::testing
