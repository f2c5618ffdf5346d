#include "services/crash/CrashReportingService.h"

#include <execinfo.h>

#include <cstdlib>
#include <vector>

#include <fmt/format.h>

#include "core/logging/Dbg.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"
#include "platform/sdk/PlatformSdk.h"

namespace {

std::string NowMilliseconds() {
    const engine::DateTime now = engine::Clock::UtcNow();
    return std::to_string((now.Ticks() - engine::DateTime::UnixEpochTicks) / engine::TimeSpan::TicksPerMillisecond);
}

std::vector<std::string> CallStackLines() {
    void* frames[64];
    const int count = backtrace(frames, 64);
    std::vector<std::string> lines;
    char** symbols = backtrace_symbols(frames, count);
    if (!symbols) return lines;
    for (int i = 0; i < count; ++i) lines.emplace_back(symbols[i]);
    std::free(symbols);
    return lines;
}

}  // namespace

CrashReportingService::CrashReportingService(PlatformStartupService& platformStartup, IUserService& userService)
    : platformStartup_(platformStartup), userService_(userService) {
    platformStartup_.AddOnReady(PlatformStartupService::ReadyHandler(
        this, [this](PlatformStartupService* sender) { OnPlatformReady(sender); }));
}

CrashReportingService::~CrashReportingService() {
    platformStartup_.RemoveOnReady(PlatformStartupService::ReadyHandler(this, [](PlatformStartupService*) {}));
    if (logListener_ >= 0) engine::Log::RemoveListener(logListener_);
}

void CrashReportingService::OnPlatformReady(PlatformStartupService*) {
    sdk::CrashSdk::SetCustomKey("init_timestamp", NowMilliseconds());
    sdk::CrashSdk::SetCustomKey("user_id", userService_.GetUserId());
    Log("App initialized", {});
    if (logListener_ < 0)
        logListener_ = engine::Log::AddListener(
            [this](engine::LogLevel level, const std::string& text) { OnLogEntry(level, text, std::string()); });
}

// The log stream carries no stack trace of its own, so reports show the entry's text. Entries may
// be written on any thread, so the count is atomic and the lines go out without a frame number.
void CrashReportingService::OnLogEntry(engine::LogLevel level, const std::string& condition,
                                       const std::string& stackTrace) {
    if (level != engine::LogLevel::Exception) return;
    const int count = ++noOfExceptions_;
    sdk::CrashSdk::SetCustomKey("numberOfExceptions", std::to_string(count));
    if (count != 1) return;
    Log("First exception in session.\nLog: " + condition + "\nStacktrace: " + stackTrace, {});
    Exception("First exception in session.\nLog: " + condition + " | Stacktrace: " + stackTrace, {});
}

void CrashReportingService::SetKeys(const AnalyticsEventData& keys) {
    sdk::CrashSdk::SetCustomKey("last_timestamp", NowMilliseconds());
    for (const auto& [key, value] : keys) sdk::CrashSdk::SetCustomKey(key, AnalyticsValueExtensions::ToText(value));
}

std::string CrashReportingService::KeysText(const AnalyticsEventData& keys) {
    std::string text;
    for (const auto& [key, value] : keys) text += fmt::format("\n{}={}", key, AnalyticsValueExtensions::ToText(value));
    return text;
}

void CrashReportingService::Log(const std::string& message, const AnalyticsEventData& keys) {
    SetKeys(keys);
    sdk::CrashSdk::Log(message);
    Dbg::LogAsync<CrashReportingService>(message + "\nKeys:\n" + KeysText(keys));
}

void CrashReportingService::Exception(const std::string& exception, const AnalyticsEventData& keys) {
    SetKeys(keys);
    const CustomException custom(exception, TrimmedStackTrace());
    sdk::CrashSdk::RecordException(custom.what(), custom.StackTrace());
    Dbg::LogErrorAsync<CrashReportingService>(exception + "\nStackTrace:\n" + custom.StackTrace() + "\nKeys:\n" +
                                              KeysText(keys));
}

void CrashReportingService::Exception(const std::exception& exception, const AnalyticsEventData& keys) {
    SetKeys(keys);
    sdk::CrashSdk::RecordException(exception.what(), std::string());
    Dbg::LogErrorAsync<CrashReportingService>(fmt::format("{}\nKeys:\n{}", exception.what(), KeysText(keys)));
}

std::string CrashReportingService::TrimmedStackTrace() {
    const std::vector<std::string> lines = CallStackLines();
    // Symbol names of this class's members hold its name; a line from another class does not.
    auto skipped = [](const std::string& line) {
        return line.empty() || line.find("CrashReportingService") != std::string::npos;
    };
    size_t first = 2;
    while (first < lines.size() && skipped(lines[first])) ++first;
    if (first >= lines.size()) first = 2;
    std::string text;
    for (size_t i = first; i < lines.size(); ++i) {
        if (!text.empty()) text += '\n';
        text += lines[i];
    }
    return text;
}
