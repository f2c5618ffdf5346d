/*
 * Sets up real services over a data folder for a test and takes them down again. The public
 * constructor and AppOnly both end in the private constructor, which fills the gaps in the test's
 * overrides with doubles, builds the application services and then, if asked, the game's. The
 * holders are static, so one set must be shut down before the next is built.
 */
#include "startup/testing/TestServices.h"

#include "core/persistence/CorePersistenceService.h"
#include "core/persistence/DatabaseService.h"
#include "core/persistence/IPersistenceService.h"
#include "core/services/AppServices.h"
#include "platform/sdk/PlatformSdk.h"
#include "services/analytics/IAnalyticsService.h"

namespace startup_testing {

TestServices::TestServices(const std::string& dataPath, ServiceOverrides appOverrides, ServiceOverrides gameOverrides)
    : TestServices(dataPath, appOverrides, &gameOverrides) {}

std::unique_ptr<TestServices> TestServices::AppOnly(const std::string& dataPath, ServiceOverrides appOverrides) {
    // The constructor is private, out of make_unique's reach; the null pointer is what leaves the
    // game services unbuilt.
    return std::unique_ptr<TestServices>(new TestServices(dataPath, appOverrides, nullptr));
}

TestServices::TestServices(const std::string& dataPath, ServiceOverrides& o, ServiceOverrides* gameOverrides) {
    // Has is asked first because Use throws on a second service for one type.
    if (!o.Has<IPersistenceService>()) o.Use<IPersistenceService>(std::make_shared<DatabaseService>(dataPath));
    if (!o.Has<IGdprService>()) o.Use<IGdprService>(gdpr = std::make_shared<AcceptedGdpr>());
    if (!o.Has<IAnalyticsService>()) o.Use<IAnalyticsService>(analytics = std::make_shared<RecordingAnalytics>());
    if (!o.Has<IErrorReportingService>())
        o.Use<IErrorReportingService>(errorReports = std::make_shared<RecordingErrorReports>());
    app = BuildAppServices(o);
    if (gameOverrides != nullptr) game = BuildGameServices(*gameOverrides);
    // What the test does is recorded, not the services' own start (the "install" event).
    if (auto recording = std::dynamic_pointer_cast<RecordingAnalytics>(AppServices::Analytics()))
        recording->events.clear();
}

// The game services go first, as they use the application's. A constructor that throws never gets
// here, so such a test must wait for the checks itself.
TestServices::~TestServices() {
    if (GameServices::IsInitialized()) GameServices::Destroy();
    if (!AppServices::IsDestroyed()) AppServices::Destroy();
    // The platform check's worker ends before the engine it posts to.
    sdk::PlatformSdk::WaitForChecks();
}

void StoreConsent(const std::string& dataFolder) {
    DatabaseService database(dataFolder);
    database.OnInit();
    CorePersistenceService core(database);
    core.OnInit();
    core.Set("is_accepted", true);
    // Saved before the database shuts down, while the store can still take the flag.
    core.Save(true);
    database.OnDestroy();
}

}  // namespace startup_testing
