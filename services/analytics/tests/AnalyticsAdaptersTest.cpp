/*
 * Drives the three adapters against a headless engine and checks what reaches the SDKs.
 * Attribution and social calls are read back from a recorder, while the telemetry test inspects
 * the SDK settings directly. The fixture supplies the host, persistence and authorisation status
 * that the adapters take by reference.
 */
#include <string>

#include <gtest/gtest.h>

#include "core/services/HostService.h"
#include "platform/engine/Application.h"
#include "platform/engine/testing/HeadlessEngine.h"
#include "platform/sdk/GameAnalyticsSdk.h"
#include "platform/sdk/SdkRecorder.h"
#include "platform/sdk/SocialSdk.h"
#include "services/analytics/AnalyticsAdapters.h"
#include "services/analytics/tests/AnalyticsTestDoubles.h"

namespace {

class AnalyticsAdaptersTest : public ::testing::Test {
protected:
    AnalyticsAdaptersTest() { host.OnInit(); }
    // Members are built in declaration order and destroyed in reverse, so the engine exists before
    // the host and outlasts it.
    engine::testing::HeadlessEngine harness;
    HostService host;
    MemoryCorePersistence persistence;
    FixedAttService att;
};

TEST_F(AnalyticsAdaptersTest, AttributionSendsTwoDecimalTextsAndEmptyParametersForMmpEvents) {
    AttributionAnalyticsAdapter adapter(host);
    adapter.Initialize();
    // Holds only if adding the behaviour runs Awake before Initialize returns.
    EXPECT_TRUE(sdk::AttributionSdk::isStarted());
    EXPECT_NE(dynamic_cast<AttributionHost*>(sdk::AttributionSdk::receiver()), nullptr);
    EXPECT_NE(harness.engine().Find("AttributionHost"), nullptr);

    AnalyticsEventData data;
    data["f"] = 2.0f;
    data["d"] = 0.126;
    data["half"] = 0.5f;
    data["i"] = int32_t{7};
    data["b"] = true;
    data["s"] = std::string("text");
    adapter.TrackCustomEvent("level_up", data);
    adapter.TrackMMPEvent("purchase");

    const auto sent = sdk::SdkRecorder::Calls("attribution");
    ASSERT_GE(sent.size(), 2u);
    // Counting from the end skips calls recorded during start-up: the second to last is the custom
    // event and the last is the MMP event.
    const auto& custom = sent[sent.size() - 2].args;
    EXPECT_EQ(custom["name"], "level_up");
    // Comparing the dumped text checks the parameter order as well as the values. Only the float
    // and double entries gain two decimals; 0.126 rounds up to "0.13".
    EXPECT_EQ(custom["parameters"].dump(), R"({"f":"2.00","d":"0.13","half":"0.50","i":"7","b":"True","s":"text"})");
    EXPECT_EQ(sent.back().args["name"], "purchase");
    EXPECT_TRUE(sent.back().args["parameters"].empty());
}

TEST_F(AnalyticsAdaptersTest, TelemetryBuildTextCarriesTheStoredVariant) {
    engine::Application::version("1.4.0");
    // The empty variant must leave the version untouched. The second pass expects a single suffix,
    // since the build text is composed from the version again and not from the previous result.
    for (const auto& [variant, expected] :
         std::initializer_list<std::pair<std::string, std::string>>{{"", "1.4.0"}, {"b", "1.4.0_b"}}) {
        persistence.Set(GameTelemetryAdapter::AB_TEST_VARIANT_KEY, variant);
        GameTelemetryAdapter(persistence).Initialize();
        EXPECT_EQ(sdk::GameAnalyticsSdk::settings().platforms[0].platform, "Android");
        EXPECT_EQ(sdk::GameAnalyticsSdk::settings().platforms[0].build, expected);
        EXPECT_TRUE(sdk::GameAnalyticsSdk::isInitialized());
    }
}

TEST_F(AnalyticsAdaptersTest, SocialAdapterActivatesAndEnablesTrackingOnceInitialised) {
    SocialAppEventsAdapter adapter(host, att);
    adapter.Initialize();
    // Passes only when the status double reports AUTHORIZED and the init callback has run by the
    // time Initialize returns.
    EXPECT_TRUE(sdk::SocialSdk::advertiserTrackingEnabled());
    adapter.Initialize();  // already initialised: only an activation
    const auto calls = sdk::SdkRecorder::Calls("social");
    std::vector<std::string> methods;
    for (const auto& call : calls) methods.push_back(call.method);
    // The first three calls come from the first Initialize, in callback order; the second adds
    // just the final ActivateApp.
    EXPECT_EQ(methods,
              (std::vector<std::string>{"Init", "ActivateApp", "SetAdvertiserTrackingEnabled", "ActivateApp"}));
}

}  // namespace
