#include <atomic>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/testing/HeadlessEngine.h"
#include "platform/sdk/AttributionSdk.h"
#include "platform/sdk/NotificationScheduler.h"
#include "platform/sdk/PlatformSdk.h"
#include "platform/sdk/SdkRecorder.h"

namespace {

std::vector<nlohmann::ordered_json> FileLines(const std::filesystem::path& folder) {
    std::vector<nlohmann::ordered_json> lines;
    std::ifstream in(folder / sdk::SdkRecorder::FILE_NAME);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::ordered_json::parse(line));
    return lines;
}

TEST(SdkStandIns, CallsAreKeptInMemoryAndAppendedAsJsonLines) {
    engine::testing::HeadlessEngine harness;
    sdk::AttributionSdk::InitSdk("secret-key", "", nullptr);
    sdk::AttributionSdk::SendEvent("level_up", {{"p_level", "3"}, {"ratio", "0.50"}});
    sdk::ReviewPrompt::RequestReview();

    const auto calls = sdk::SdkRecorder::Calls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[1].method, "sendEvent");
    EXPECT_EQ(calls[1].args["parameters"].dump(), R"({"p_level":"3","ratio":"0.50"})");
    EXPECT_EQ(sdk::SdkRecorder::Calls("review").size(), 1u);

    const auto lines = FileLines(harness.dataPath());
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["sdk"], "attribution");
    EXPECT_EQ(lines[0]["args"]["hasDevKey"], true);
    // The developer key is a secret: it is neither kept nor written.
    for (const auto& line : lines) EXPECT_EQ(line.dump().find("secret-key"), std::string::npos);
    EXPECT_EQ(lines[2]["method"], "RequestReview");
}

TEST(SdkStandIns, DependencyCheckCompletesOnAWorkerThreadWithTheConfiguredResult) {
    engine::testing::HeadlessEngine harness;
    const auto mainThread = std::this_thread::get_id();
    for (auto expected : {sdk::DependencyStatus::Available, sdk::DependencyStatus::UnavailableMissing}) {
        sdk::PlatformSdk::SetCheckResult(expected);
        sdk::PlatformSdk::SetCheckDelay(std::chrono::milliseconds(5));
        std::atomic<bool> done{false};
        sdk::DependencyStatus seen = sdk::DependencyStatus::UnavailableOther;
        std::thread::id thread;
        sdk::PlatformSdk::CheckAndFixDependenciesAsync([&](sdk::DependencyStatus status) {
            seen = status;
            thread = std::this_thread::get_id();
            done = true;
        });
        sdk::PlatformSdk::WaitForChecks();
        ASSERT_TRUE(done);
        EXPECT_EQ(seen, expected);
        EXPECT_NE(thread, mainThread);
    }
}

TEST(SdkStandIns, NotificationChannelsAreReplacedByIdAndCancelClearsTheSchedule) {
    engine::testing::HeadlessEngine harness;
    sdk::NotificationScheduler::RegisterChannel({"reminder", "Reminder", "first"});
    sdk::NotificationScheduler::RegisterChannel({"reminder", "Reminder", "second"});
    ASSERT_EQ(sdk::NotificationScheduler::channels().size(), 1u);
    EXPECT_EQ(sdk::NotificationScheduler::channels()[0].description, "second");
    EXPECT_EQ(sdk::NotificationScheduler::Schedule({"t", "b", engine::DateTime(), 3, false, "reminder", "", ""}), 1);
    EXPECT_EQ(sdk::NotificationScheduler::Schedule({"t", "b", engine::DateTime(), {}, false, "reminder", "", ""}), 2);
    sdk::NotificationScheduler::CancelAll();
    EXPECT_TRUE(sdk::NotificationScheduler::scheduled().empty());
}

}  // namespace
