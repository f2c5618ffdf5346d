#pragma once
// Tags crash reports with custom keys and reports the first exception of each run. Passive until
// the crash platform is ready; then it hooks the engine's log stream and counts exception entries.
#include <atomic>
#include <exception>
#include <stdexcept>
#include <string>

#include "core/services/AbstractService.h"
#include "platform/engine/Log.h"
#include "services/analytics/AnalyticsValue.h"
#include "services/crash/IUserService.h"
#include "services/crash/PlatformStartupService.h"

class IErrorReportingService : public virtual IService {
public:
    virtual void Log(const std::string& message, const AnalyticsEventData& keys) = 0;
    virtual void Exception(const std::exception& exception, const AnalyticsEventData& keys) = 0;
    virtual void Exception(const std::string& exception, const AnalyticsEventData& keys) = 0;
};

class CrashReportingService : public AbstractService, public IErrorReportingService {
public:
    // An exception built from a message and a stack-trace text.
    class CustomException : public std::runtime_error {
    public:
        CustomException(const std::string& message, std::string stackTrace)
            : std::runtime_error(message), stackTrace_(std::move(stackTrace)) {}
        const std::string& StackTrace() const { return stackTrace_; }

    private:
        std::string stackTrace_;
    };

    // Both must outlive the service.
    CrashReportingService(PlatformStartupService& platformStartup, IUserService& userService);
    ~CrashReportingService() override;
    CrashReportingService(const CrashReportingService&) = delete;
    CrashReportingService& operator=(const CrashReportingService&) = delete;

    void OnInit() override { Status = ServiceStatus::INITIALIZED; }
    void OnDestroy() override { Status = ServiceStatus::DESTROYED; }

    void Log(const std::string& message, const AnalyticsEventData& keys) override;
    void Exception(const std::exception& exception, const AnalyticsEventData& keys) override;
    void Exception(const std::string& exception, const AnalyticsEventData& keys) override;

    int noOfExceptions() const { return noOfExceptions_; }
    // The current call stack without its first two lines and this service's own frames.
    static std::string TrimmedStackTrace();

private:
    void OnPlatformReady(PlatformStartupService* sender);
    void OnLogEntry(engine::LogLevel level, const std::string& condition, const std::string& stackTrace);
    static void SetKeys(const AnalyticsEventData& keys);
    static std::string KeysText(const AnalyticsEventData& keys);

    PlatformStartupService& platformStartup_;
    IUserService& userService_;
    // Log entries may be written from any thread.
    std::atomic<int> noOfExceptions_{0};
    int logListener_ = -1;
};
