#pragma once
// Captures the engine's log stream for a test's lifetime and stops echoing it.
#include <mutex>
#include <string>
#include <vector>

#include "platform/engine/Log.h"

namespace engine::testing {

struct CapturedLine {
    LogLevel level;
    std::string text;
};

class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<CapturedLine> Lines() const;
    std::vector<std::string> Texts(LogLevel level) const;
    bool Contains(std::string_view fragment) const;
    bool Contains(LogLevel level, std::string_view fragment) const;
    void Clear();

private:
    mutable std::mutex mutex_;
    std::vector<CapturedLine> lines_;
    int handle_;
    bool echoBefore_;
};

}  // namespace engine::testing
