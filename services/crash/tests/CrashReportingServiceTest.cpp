#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "core/services/AbstractService.h"
#include "platform/engine/Log.h"
#include "platform/engine/testing/HeadlessEngine.h"
#include "platform/sdk/PlatformSdk.h"
#include "platform/sdk/SdkRecorder.h"
#include "services/crash/CrashReportingService.h"
#include "services/crash/PlatformStartupService.h"

namespace {

class FixedUserService : public AbstractService, public IUserService {
public:
    void OnInit() override {}
    void OnDestroy() override {}
    bool IsNewInstall() override { return false; }
    std::string GetUserId() override {
        reads.push_back(std::this_thread::get_id());
        return "user-42";
    }
    void SetUserId(std::string) override {}
    engine::DateTime GetInstallTime() override { return {}; }
    std::vector<std::thread::id> reads;
};

using Calls = std::vector<std::string>;

// Completes the dependency check and delivers its outcome on the main thread.
void FinishCheck(engine::testing::HeadlessEngine& harness) {
    sdk::PlatformSdk::WaitForChecks();
    harness.Step();
}

TEST(PlatformStartupService, ReadyHandlersRunOnTheMainThreadBeforeAndAfterSuccessButNeverOnFailure) {
    for (auto result : {sdk::DependencyStatus::Available, sdk::DependencyStatus::UnavailableMissing}) {
        engine::testing::HeadlessEngine harness;
        sdk::PlatformSdk::SetCheckResult(result);
        PlatformStartupService service;
        service.OnInit();
        EXPECT_EQ(service.GetStatus(), ServiceStatus::INITIALIZED);  // without waiting for the check
        Calls calls;
        std::vector<std::thread::id> threads;
        int early = 0, late = 0;
        service.AddOnReady(PlatformStartupService::ReadyHandler(&early, [&](PlatformStartupService* sender) {
            EXPECT_EQ(sender, &service);
            calls.push_back("early");
            threads.push_back(std::this_thread::get_id());
        }));
        sdk::PlatformSdk::WaitForChecks();
        EXPECT_TRUE(calls.empty());  // the outcome waits for the main thread's next frame
        harness.Step();
        service.AddOnReady(
            PlatformStartupService::ReadyHandler(&late, [&](PlatformStartupService*) { calls.push_back("late"); }));
        if (result == sdk::DependencyStatus::Available) {
            EXPECT_TRUE(service.isReady());
            EXPECT_EQ(calls, (Calls{"early", "late"}));
            EXPECT_EQ(threads, std::vector<std::thread::id>{std::this_thread::get_id()});
        } else {
            EXPECT_FALSE(service.isReady());
            EXPECT_TRUE(calls.empty());
            EXPECT_TRUE(harness.log().Contains(engine::LogLevel::Error, "UnavailableMissing"));
        }
    }
}

TEST(CrashReportingService, TagsOnReadyAndReportsOnlyTheFirstExceptionEntry) {
    engine::testing::HeadlessEngine harness;
    PlatformStartupService platform;
    FixedUserService user;
    CrashReportingService crash(platform, user);
    engine::Log::Exception("before ready");  // passive until the platform is ready
    FinishCheck(harness);
    ASSERT_EQ(user.reads, std::vector<std::thread::id>{std::this_thread::get_id()});
    EXPECT_EQ(crash.noOfExceptions(), 0);
    EXPECT_EQ(sdk::CrashSdk::customKeys().at("user_id"), "user-42");
    EXPECT_TRUE(sdk::CrashSdk::customKeys().count("init_timestamp"));

    engine::Log::Error("an error, not an exception");
    engine::Log::Warning("a warning");
    EXPECT_EQ(crash.noOfExceptions(), 0);
    engine::Log::Exception("first boom");
    engine::Log::Exception("second boom");
    engine::Log::Exception("third boom");
    std::thread([] { engine::Log::Exception("worker boom"); }).join();  // entries may come from any thread
    EXPECT_EQ(crash.noOfExceptions(), 4);
    EXPECT_EQ(sdk::CrashSdk::customKeys().at("numberOfExceptions"), "4");

    std::vector<std::string> reports, logs;
    for (const auto& call : sdk::SdkRecorder::Calls("crash")) {
        if (call.method == "RecordException") reports.push_back(call.args["message"]);
        if (call.method == "Log") logs.push_back(call.args["message"]);
    }
    EXPECT_EQ(reports, (std::vector<std::string>{"First exception in session.\nLog: first boom | Stacktrace: "}));
    EXPECT_EQ(logs, (std::vector<std::string>{"App initialized",
                                              "First exception in session.\nLog: first boom\nStacktrace: "}));
}

}  // namespace
