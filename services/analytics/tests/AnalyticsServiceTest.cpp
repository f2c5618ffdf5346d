/*
 * Runs AnalyticsService on a headless engine with in-memory doubles and checks what its adapters
 * receive and which indices and durations it reports. The fixture fixes the device values first,
 * then a test builds a service with Make and calls OnInit, which sends a login event unless a
 * stored session is resumed. Events land in the fixture's two vectors, which outlive the service,
 * so tests clear them to look at later events alone. The session tests move time by stepping the
 * harness and advancing its clock, so no test waits in real time.
 */
#include <climits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/services/HostService.h"
#include "platform/engine/DeviceInfo.h"
#include "platform/engine/testing/HeadlessEngine.h"
#include "services/analytics/AnalyticsService.h"
#include "services/analytics/tests/AnalyticsTestDoubles.h"

namespace {

using Keys = std::vector<std::string>;

// Keeps the iteration order of the data, so comparing with a Keys list checks the order of the
// keys as well as their presence. The expected login list is not alphabetical: user_id comes
// before build_no.
Keys KeysOf(const AnalyticsEventData& data) {
    Keys keys;
    for (const auto& [key, value] : data) keys.push_back(key);
    return keys;
}

class AnalyticsServiceTest : public ::testing::Test {
protected:
    AnalyticsServiceTest() {
        host.OnInit();
        engine::DeviceInfo device;
        // 0.5 has an exact binary form, so the login test can compare this float with EXPECT_EQ.
        device.batteryLevel = 0.5f;
        device.deviceModel = "TestPhone";
        device.deviceUniqueIdentifier = "0123abcd";
        device.systemMemorySize = 4096;
        engine::DeviceInfo::SetFixed(device);
    }

    // A service with two recording adapters (the order they are called in is checked).
    std::unique_ptr<AnalyticsService> Make() {
        // Each call puts new adapters on the same two vectors, so a second service in one test
        // appends to the same records.
        std::vector<std::unique_ptr<IAnalyticsAdapter>> adapters;
        adapters.push_back(std::make_unique<RecordingAdapter>(first));
        adapters.push_back(std::make_unique<RecordingAdapter>(second));
        return std::make_unique<AnalyticsService>(persistence, att, host, std::move(adapters));
    }

    // Declared first, so the engine is constructed before the other members and destroyed after
    // them.
    engine::testing::HeadlessEngine harness;
    HostService host;
    MemoryCorePersistence persistence;
    FixedAttService att;
    std::vector<RecordedEvent> first, second;
};

TEST_F(AnalyticsServiceTest, FreshInstallCountsTheEarlyEventAndTheFirstLoginCarriesIndexTwo) {
    auto service = Make();
    EXPECT_NE(service->GetSettings(), nullptr);  // the shipped asset, which holds no key
    service->AddToPayload("user_id", [] { return AnalyticsValue(std::string("u-1")); });
    service->TrackCustomEvent("install", nullptr);  // before OnInit: no index key yet
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(KeysOf(first[0].data), Keys{"user_id"});
    // The early event has no index key but still uses up index 1, so the stored value, the index
    // of the next event, is already 2.
    EXPECT_EQ(persistence.values["event_index"], "2");

    service->OnInit();
    ASSERT_EQ(first.size(), 2u);
    const RecordedEvent& login = first[1];
    EXPECT_EQ(login.name, "login");
    EXPECT_EQ(KeysOf(login.data),
              (Keys{"battery_level", "battery_status", "device_model", "device_type", "device_unique_identifier",
                    "graphics_memory_size", "operating_system", "system_memory_size", "user_id", "build_no", "is_prod",
                    "att_status", "event_index", "local_timestamp", "user_tz", "session_index", "session_time",
                    "total_duration"}));
    EXPECT_EQ(std::get<int32_t>(login.data.at("event_index")), 2);
    EXPECT_EQ(std::get<int32_t>(login.data.at("session_index")), 1);
    EXPECT_EQ(std::get<float>(login.data.at("battery_level")), 0.5f);
    EXPECT_EQ(std::get<std::string>(login.data.at("device_model")), "TestPhone");
    EXPECT_TRUE(std::holds_alternative<int32_t>(login.data.at("build_no")));
    EXPECT_EQ(std::get<std::string>(login.data.at("att_status")), "AUTHORIZED");
    EXPECT_EQ(std::get<bool>(login.data.at("is_prod")), true);
    EXPECT_EQ(second.size(), 2u);  // every adapter sees every event
    // The early event took 1 and the login took 2, which leaves 3 for the next one.
    EXPECT_EQ(service->GetEventIndex(), 3);
}

TEST_F(AnalyticsServiceTest, CallerValuesWinAndTheFirstProviderOfAKeyStays) {
    auto service = Make();
    service->OnInit();
    first.clear();
    int runs = 0;
    service->AddToPayload("user_id", [&] {
        ++runs;
        return AnalyticsValue(std::string("provided"));
    });
    service->AddToPayload("user_id", [] { return AnalyticsValue(std::string("second")); });
    EXPECT_EQ(runs, 1);  // once, for the log line

    AnalyticsEventData data;
    data["user_id"] = std::string("caller");
    service->TrackCustomEvent("level_up", &data);
    // A key the caller has filled in is not asked from its provider, so the counter does not move.
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(std::get<std::string>(data.at("user_id")), "caller");  // the caller's dictionary is filled
    EXPECT_TRUE(data.count("session_index"));

    service->TrackCustomEvent("plain", nullptr);
    EXPECT_EQ(std::get<std::string>(first.back().data.at("user_id")), "provided");
    EXPECT_EQ(first.back().data.size(), service->GetPayload().size());
}

TEST_F(AnalyticsServiceTest, AttributionEventsDoNotCountAndTheIndexStopsAtTheLargestInt) {
    // Starts one below the top: the login takes 2147483646, event "a" takes 2147483647, and "b"
    // gets 2147483647 again instead of wrapping round.
    persistence.Set("event_index", INT32_MAX - 1);
    auto service = Make();
    service->OnInit();  // the login takes INT32_MAX - 1
    EXPECT_EQ(service->GetEventIndex(), INT32_MAX);
    service->TrackMMPEvent("purchase");
    EXPECT_TRUE(first.back().mmp);
    EXPECT_TRUE(first.back().data.empty());
    EXPECT_EQ(service->GetEventIndex(), INT32_MAX);
    service->TrackCustomEvent("a", nullptr);
    service->TrackCustomEvent("b", nullptr);
    EXPECT_EQ(std::get<int32_t>(first.back().data.at("event_index")), INT32_MAX);
    EXPECT_EQ(service->GetEventIndex(), INT32_MAX);
}

TEST_F(AnalyticsServiceTest, AResumeMoreThan1200SecondsAfterTheLastSaveStartsANewSession) {
    struct Case {
        int gapSeconds;
        bool newSession;
    };
    for (const Case c : {Case{1200, false}, Case{1201, true}}) {
        SCOPED_TRACE(c.gapSeconds);
        // The harness serves both cases, so the stored values are emptied to make each case start
        // as a fresh install with session 1.
        persistence.values.clear();
        first.clear();
        auto service = Make();
        service->OnInit();
        ASSERT_EQ(service->GetSessionIndex(), 1);
        harness.StepFrames(60, 0.5f);  // 30 s of play
        const float played = service->GetSessionDuration();
        EXPECT_NEAR(played, 30.0f, 0.01f);

        harness.QueuePause(true);
        // The queued pause is delivered by a step, and a step of zero length adds no play time.
        harness.Step(0.0f);
        harness.AdvanceClock(engine::TimeSpan::FromSeconds(c.gapSeconds));
        // Taken before the resume, so that the login sent by OnInit is not mistaken for one sent
        // by the resume.
        const size_t before = first.size();
        harness.QueuePause(false);
        harness.Step(0.0f);

        EXPECT_EQ(service->GetSessionIndex(), c.newSession ? 2 : 1);
        EXPECT_EQ(service->GetSessionDuration(), c.newSession ? 0.0f : played);
        EXPECT_NEAR(service->GetTotalDuration(), 30.0f, 0.01f);  // total play time carries on
        const bool login = first.size() > before && first.back().name == "login";
        EXPECT_EQ(login, c.newSession);
        service->OnDestroy();
    }
}

TEST_F(AnalyticsServiceTest, ARestartWithinTheThresholdRecoversTheStoredSession) {
    {
        auto service = Make();
        service->OnInit();
        harness.StepFrames(10, 1.0f);
        service->OnDestroy();
    }
    // 600 seconds is under the 1200 second limit, so the second service continues session 1 with
    // its 10 frames of 1 second.
    harness.AdvanceClock(engine::TimeSpan::FromSeconds(600));
    first.clear();
    auto again = Make();
    again->OnInit();
    EXPECT_EQ(again->GetSessionIndex(), 1);
    EXPECT_NEAR(again->GetSessionDuration(), 10.0f, 0.01f);
    EXPECT_TRUE(first.empty());  // no login
}

}  // namespace
