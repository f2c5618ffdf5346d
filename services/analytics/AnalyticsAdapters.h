#pragma once
// The three analytics adapters, in the order the analytics service calls them: attribution (the
// only one that forwards events), game telemetry and social app events.
#include <string>

#include "core/persistence/ICorePersistenceService.h"
#include "core/services/IHostService.h"
#include "platform/engine/SceneObject.h"
#include "platform/sdk/AttributionSdk.h"
#include "services/analytics/IAnalyticsAdapter.h"
#include "services/analytics/IAttService.h"

// Receives the attribution SDK's conversion callbacks; starts the SDK when it wakes.
class AttributionHost : public engine::Behaviour, public sdk::IConversionReceiver {
public:
    void Awake() override;
    void onConversionDataSuccess(const std::string& data) override;
    void onConversionDataFail(const std::string& error) override;
    void onAppOpenAttribution(const std::string& data) override;
    void onAppOpenAttributionFailure(const std::string& error) override;
};

class AttributionAnalyticsAdapter : public IAnalyticsAdapter {
public:
    explicit AttributionAnalyticsAdapter(IHostService& hostService) : host(hostService) {}
    void Initialize() override;
    void TrackCustomEvent(const std::string& eventName, AnalyticsEventData& eventData) override;
    void TrackMMPEvent(const std::string& eventName) override;
    // The text a parameter reaches the SDK as: floats and doubles with exactly two decimals,
    // anything else in its default text form.
    static std::string ParameterText(const AnalyticsValue& value);

private:
    IHostService& host;
};

class GameTelemetryAdapter : public IAnalyticsAdapter {
public:
    static constexpr const char* AB_TEST_VARIANT_KEY = "ab_test_variant_key";
    explicit GameTelemetryAdapter(ICorePersistenceService& persistence) : corePersistence(persistence) {}
    void Initialize() override;
    void TrackCustomEvent(const std::string&, AnalyticsEventData&) override {}
    void TrackMMPEvent(const std::string&) override {}

private:
    ICorePersistenceService& corePersistence;
};

class SocialAppEventsAdapter : public IAnalyticsAdapter {
public:
    SocialAppEventsAdapter(IHostService& hostService, IAttService& att) : host(hostService), attService(att) {}
    void Initialize() override;
    void TrackCustomEvent(const std::string&, AnalyticsEventData&) override {}
    void TrackMMPEvent(const std::string&) override {}

private:
    IHostService& host;
    IAttService& attService;
};
