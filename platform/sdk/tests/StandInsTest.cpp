#include <algorithm>
#include <atomic>
#include <filesystem>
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
    // The recorder may still have the file open; its lines can be read because Record flushes each
    // one. A missing file gives an empty list, and a broken line makes parse throw and fails the
    // test.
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
    // Comparing the dumped text also checks parameter order and that "0.50" stays text with its
    // trailing zero.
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

// The record is bounded: the file is rotated when it reaches its size, with one previous file kept,
// and memory keeps the newest calls only.
TEST(SdkStandIns, TheRecordIsBoundedOnDiskAndInMemory) {
    engine::testing::HeadlessEngine harness;
    EXPECT_EQ(sdk::SdkRecorder::MAX_FILE_BYTES, 1024u * 1024u);
    // Small bounds let 1000 short calls overflow both the file, several times, and the memory
    // list.
    sdk::SdkRecorder::Limits(4096, 50);
    for (int i = 0; i < 1000; ++i) sdk::SdkRecorder::Record("test", "call", {{"i", i}});

    const std::filesystem::path folder = harness.dataPath();
    const std::string previousName = std::string(sdk::SdkRecorder::FILE_NAME) + ".1";
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) files.push_back(entry.path().filename());
    // Directory iteration has no fixed order. Sorted, the plain name comes before the same name
    // with ".1".
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{sdk::SdkRecorder::FILE_NAME, previousName}));
    EXPECT_LE(std::filesystem::file_size(folder / sdk::SdkRecorder::FILE_NAME), 4096u);
    EXPECT_LE(std::filesystem::file_size(folder / previousName), 4096u);
    // A line with a three-digit number takes 48 bytes with its newline, so 85 of them make 4080
    // and one more would make 4128, past 4096. A rotated file is therefore nearly full, between
    // 4000 and 4096.
    EXPECT_GT(std::filesystem::file_size(folder / previousName), 4000u);

    // The two files hold the newest calls in order, up to the last.
    std::vector<int> written;
    // The previous file is read first because it holds the older lines.
    for (const std::string& name : {previousName, std::string(sdk::SdkRecorder::FILE_NAME)}) {
        std::ifstream in(folder / name);
        for (std::string line; std::getline(in, line);) written.push_back(nlohmann::ordered_json::parse(line)["args"]["i"]);
    }
    ASSERT_FALSE(written.empty());
    EXPECT_EQ(written.back(), 999);
    // Steps of exactly one show that the rotation between the two files neither lost nor repeated
    // a call.
    for (std::size_t k = 1; k < written.size(); ++k) EXPECT_EQ(written[k], written[k - 1] + 1) << k;

    const auto calls = sdk::SdkRecorder::Calls();
    ASSERT_EQ(calls.size(), 50u);
    // Of the calls 0 to 999, the newest 50 are 950 to 999.
    EXPECT_EQ(calls.front().args["i"], 950);
    EXPECT_EQ(calls.back().args["i"], 999);
}

TEST(SdkStandIns, DependencyCheckCompletesOnAWorkerThreadWithTheConfiguredResult) {
    engine::testing::HeadlessEngine harness;
    const auto mainThread = std::this_thread::get_id();
    // Available is also the default, so the second round is the one that proves the configured
    // result is used.
    for (auto expected : {sdk::DependencyStatus::Available, sdk::DependencyStatus::UnavailableMissing}) {
        sdk::PlatformSdk::SetCheckResult(expected);
        sdk::PlatformSdk::SetCheckDelay(std::chrono::milliseconds(5));
        std::atomic<bool> done{false};
        // Neither round expects this value, so `seen` can match only if the continuation wrote it.
        sdk::DependencyStatus seen = sdk::DependencyStatus::UnavailableOther;
        std::thread::id thread;
        sdk::PlatformSdk::CheckAndFixDependenciesAsync([&](sdk::DependencyStatus status) {
            seen = status;
            thread = std::this_thread::get_id();
            done = true;
        });
        // The continuation holds references to locals of this loop body, so it has to be joined
        // before they go out of scope. The join also makes its plain writes to `seen` and `thread`
        // visible here.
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
    // ASSERT stops the test here, so the index below cannot run on an empty list.
    ASSERT_EQ(sdk::NotificationScheduler::channels().size(), 1u);
    EXPECT_EQ(sdk::NotificationScheduler::channels()[0].description, "second");
    EXPECT_EQ(sdk::NotificationScheduler::Schedule({"t", "b", engine::DateTime(), 3, false, "reminder", "", ""}), 1);
    // The empty braces mean no badge, where the call above gives 3.
    EXPECT_EQ(sdk::NotificationScheduler::Schedule({"t", "b", engine::DateTime(), {}, false, "reminder", "", ""}), 2);
    sdk::NotificationScheduler::CancelAll();
    EXPECT_TRUE(sdk::NotificationScheduler::scheduled().empty());
}

}  // namespace
