#pragma once
// The developer console's log: the lines the console and its commands write. Main thread only.
#include <string>
#include <string_view>

class OrvelConsoleLogger {
public:
    // Appends `message` as one line.
    void Log(std::string_view message);
    // The whole text, one line per entry.
    const std::string& Content() const { return content_; }

private:
    std::string content_;
};
