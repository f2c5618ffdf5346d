// The review prompt is logged and requested through the rating service.
#include <memory>

#include <gtest/gtest.h>

#include "HandlerTestDoubles.h"
#include "core/handlers/RateHandlerService.h"
#include "core/logging/Dbg.h"
#include "platform/engine/testing/HeadlessEngine.h"

namespace {

TEST(RateHandlerServiceTest, TriggerRateLogsAndRequestsTheReview) {
    engine::testing::HeadlessEngine harness;
    // Log drops informational lines while this is off, and the line checked below is
    // informational.
    Dbg::isLoggable = true;
    auto rate = std::make_shared<RecordingRate>();
    RateHandlerService service(rate);
    service.OnInit();
    EXPECT_EQ(service.GetStatus(), ServiceStatus::INITIALIZED);
    // Initialising alone must not request a review.
    EXPECT_EQ(rate->requests, 0);
    service.TriggerRate();
    // The switch is static and outlives this test, so it is put back to its starting value before
    // the remaining checks.
    Dbg::isLoggable = false;
    EXPECT_EQ(rate->requests, 1);
    EXPECT_TRUE(harness.log().Contains(engine::LogLevel::Info, "[RateHandlerService]Show Native Rate Popup"));
    service.OnDestroy();
    EXPECT_EQ(service.GetStatus(), ServiceStatus::DESTROYED);
}

}  // namespace
