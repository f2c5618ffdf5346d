// The wiring's two tables with test doubles put in place: every service in its place in the order,
// an override under its registered type and what the services after it are built over, and an
// override that names no service of the table.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/handlers/RateHandlerService.h"
#include "core/handlers/tests/HandlerTestDoubles.h"
#include "core/logging/ClassName.h"
#include "core/services/AppServices.h"
#include "meta/actionqueue/ActionQueueService.h"
#include "platform/engine/testing/HeadlessEngine.h"
#include "platform/sdk/PlatformSdk.h"
#include "services/rate/RateService.h"
#include "startup/testing/TestServices.h"

namespace {

std::vector<std::string> Order(const ServiceLocator& locator) {
    std::vector<std::string> names;
    for (const auto& service : locator.GetServices()) {
        const IService& held = *service;
        names.push_back(logging::ShortClassName(typeid(held)));
    }
    return names;
}

TEST(ServiceWiringTest, OverridesTakeTheirPlacesInTheTablesOrderAndTheServicesAfterThemUseThem) {
    engine::testing::HeadlessEngine harness;
    auto rate = std::make_shared<RecordingRate>();
    startup_testing::TestServices services(harness.dataPath().string(), ServiceOverrides().Use<IRateService>(rate));
    EXPECT_EQ(
        Order(*services.app),
        (std::vector<std::string>{"HostService", "PlatformStartupService", "DatabaseService", "CorePersistenceService",
                                  "UserService", "AcceptedGdpr", "AttService", "RecordingAnalytics", "AudioService",
                                  "NotificationService", "RecordingErrorReports", "RecordingRate", "CrmService"}));
    EXPECT_EQ(Order(*services.game),
              (std::vector<std::string>{"ViewServiceWithPool", "DataService", "TimeService", "EngineSceneService",
                                        "SaveService", "ActionQueueService", "EffectHandlerService",
                                        "NotificationHandlerService", "AnalyticsHandlerService", "RateHandlerService",
                                        "TutorialService", "TutorialManager", "VFXService"}));
    EXPECT_EQ(AppServices::Rate(), rate);
    GameServices::rateHandler()->TriggerRate();  // the game's handler was built over the double
    EXPECT_EQ(rate->requests, 1);
}

TEST(ServiceWiringTest, AnOverrideOfATypeTheTableDoesNotRegisterIsRefused) {
    engine::testing::HeadlessEngine harness;
    EXPECT_THROW(startup_testing::TestServices(
                     harness.dataPath().string(),
                     ServiceOverrides().Use<ActionQueueService>(std::make_shared<ActionQueueService>())),
                 ServiceLocatorException);
    EXPECT_THROW(AppServices::Host(), KeyNotFoundException);  // nothing was put in place
    sdk::PlatformSdk::WaitForChecks();
}

}  // namespace
