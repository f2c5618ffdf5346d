/*
 * Joins frame, class tag and text into one line, wraps all of it in colour markup if asked, and
 * logs it.
 */
#include "core/logging/Dbg.h"

#include "core/logging/StringLoggingExtensions.h"

void Dbg::Write(engine::LogLevel level, int frame, std::string_view classTag, std::string_view text, bool colored,
                std::string_view color) {
    std::string line = fmt::format("[{0}] {1}{2}", frame, classTag, text);
    if (colored) line = StringLoggingExtensions::Colored(line, color);
    engine::Log::Write(level, line);
}
