#pragma once
// Stand-in for the crash-reporting platform: an asynchronous dependency check whose continuation
// runs on a worker thread, its default app instance, and the crash SDK that takes custom keys, log
// lines and recorded exceptions. The check's result and delay are set by tests; it records only.
#include <chrono>
#include <functional>
#include <map>
#include <string>

namespace sdk {

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdating,
    UnavailableUpdaterequired,
    UnavailableOther
};
const char* DependencyStatusName(DependencyStatus status);

class PlatformApp {
public:
    static PlatformApp* DefaultInstance();
};

class PlatformSdk {
public:
    // Starts the check on a worker thread; `continuation` runs there with the result.
    static void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> continuation);
    // What the next checks report, and how long they take (Available and no delay by default).
    static void SetCheckResult(DependencyStatus status);
    static void SetCheckDelay(std::chrono::milliseconds delay);
    // Waits for every check started so far to finish its continuation.
    static void WaitForChecks();
    // Waits for the checks, then puts the result and delay back.
    static void Reset();
};

class CrashSdk {
public:
    static void SetCustomKey(const std::string& key, const std::string& value);
    static void Log(const std::string& message);
    static void RecordException(const std::string& message, const std::string& stackTrace);
    static std::map<std::string, std::string> customKeys();
    static void Reset();
};

}  // namespace sdk
