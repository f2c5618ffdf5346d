#pragma once
// The game's services for tests, built by the wiring itself (BuildAppServices, BuildGameServices)
// in the order of its tables, over a test's data folder. Only what would wait for a person or
// report outside is doubled: the consent is answered (accepted), crash reports and analytics
// events are recorded (a recording analytics service, the test's own too, holds the events from
// the end of the construction on), sound plays on the engine's silent backend and visual effects
// come from the real pooled service. A test puts further doubles in place by the type they are
// registered under; its own take the place of these. The initialisation starts at once on the
// host, as at start-up. Destruction shuts both holders' services down (the game's first) unless
// the test did.
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "core/services/AbstractService.h"
#include "services/analytics/testing/RecordingAnalytics.h"
#include "services/crash/CrashReportingService.h"
#include "services/identity/IGdprService.h"
#include "startup/ServiceWiring.h"

namespace startup_testing {

// Consent given before the test began.
class AcceptedGdpr : public AbstractService, public IGdprService {
public:
    void OnInit() override { Status = ServiceStatus::INITIALIZED; }
    void OnDestroy() override {}
    bool GetConsent() override { return true; }
    void SetConsent(bool) override {}
    GdprSettings* GetSettings() override { return nullptr; }
    DeleteAction GetDeleteAction() override { return {}; }
    void ShowPrivacy() override { ++privacyShown; }
    void AddOnConsent(ConsentHandler) override {}
    void RemoveOnConsent(const ConsentHandler&) override {}
    int privacyShown = 0;
};

// Crash reports kept in memory: nothing listens to the log or reaches the crash platform.
class RecordingErrorReports : public AbstractService, public IErrorReportingService {
public:
    void OnInit() override { Status = ServiceStatus::INITIALIZED; }
    void OnDestroy() override {}
    void Log(const std::string& message, const AnalyticsEventData&) override { logs.push_back(message); }
    void Exception(const std::exception& exception, const AnalyticsEventData&) override {
        exceptions.emplace_back(exception.what());
    }
    void Exception(const std::string& exception, const AnalyticsEventData&) override {
        exceptions.push_back(exception);
    }
    std::vector<std::string> logs;
    std::vector<std::string> exceptions;
};

class TestServices {
public:
    explicit TestServices(const std::string& dataPath, ServiceOverrides appOverrides = {},
                          ServiceOverrides gameOverrides = {});
    // The application services alone, as before start-up builds the game's.
    static std::unique_ptr<TestServices> AppOnly(const std::string& dataPath, ServiceOverrides appOverrides = {});
    ~TestServices();
    TestServices(const TestServices&) = delete;
    TestServices& operator=(const TestServices&) = delete;

    // The doubles in place, none where the test gave its own.
    std::shared_ptr<RecordingAnalytics> analytics;
    std::shared_ptr<AcceptedGdpr> gdpr;
    std::shared_ptr<RecordingErrorReports> errorReports;
    // Both locators, kept until the services are shut down, also when a test takes one out of its
    // holder (services that listen to the host stay valid while it runs).
    std::shared_ptr<ServiceLocator> app;
    std::shared_ptr<ServiceLocator> game;  // none for AppOnly

private:
    TestServices(const std::string& dataPath, ServiceOverrides& appOverrides, ServiceOverrides* gameOverrides);
};

// An accepted consent in `dataFolder`'s store, as an earlier run would have left it, so that a
// start-up there shows no consent window.
void StoreConsent(const std::string& dataFolder);

}  // namespace startup_testing
