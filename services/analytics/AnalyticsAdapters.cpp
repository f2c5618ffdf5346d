/*
 * Brings up three SDKs and passes events on to one of them. Initialising the attribution adapter
 * creates a scene object, and the behaviour on it starts the SDK and then receives its conversion
 * callbacks, which go to the SDK's own log. Custom events reach that SDK as key and text pairs.
 * Telemetry needs its build text in the SDK settings before it is initialised, while the social
 * adapter finishes its start-up inside the SDK's init callback unless the SDK is already running.
 */
#include "services/analytics/AnalyticsAdapters.h"

#include <fmt/format.h>

#include "core/logging/Dbg.h"
#include "core/logging/LogColors.h"
#include "platform/engine/Application.h"
#include "platform/sdk/GameAnalyticsSdk.h"
#include "platform/sdk/SocialSdk.h"
#include "services/analytics/AnalyticsSettings.h"

// ---- attribution ---------------------------------------------------------------------------------
void AttributionHost::Awake() {
    AnalyticsSettings* settings = AnalyticsSettings::Instance();
    // Missing settings are treated like an empty key. Either case changes only the log line, and
    // both SDK calls below still run.
    const std::string devKey = settings ? settings->attributionDevKey : std::string();
    if (devKey.empty())
        Dbg::Log<AttributionHost>("Attribution developer key is missing", LogColors::FAILURE);
    else
        Dbg::Log<AttributionHost>("Initializing the attribution adapter", LogColors::ANALYTICS);
    sdk::AttributionSdk::InitSdk(devKey, "", this);
    sdk::AttributionSdk::StartSdk();
}

void AttributionHost::onConversionDataSuccess(const std::string& data) {
    sdk::AttributionSdk::AFLog("onConversionDataSuccess", data);
}
void AttributionHost::onConversionDataFail(const std::string& error) {
    sdk::AttributionSdk::AFLog("onConversionDataFail", error);
}
void AttributionHost::onAppOpenAttribution(const std::string& data) {
    sdk::AttributionSdk::AFLog("onAppOpenAttribution", data);
}
void AttributionHost::onAppOpenAttributionFailure(const std::string& error) {
    sdk::AttributionSdk::AFLog("onAppOpenAttributionFailure", error);
}

void AttributionAnalyticsAdapter::Initialize() {
    engine::SceneObject* object = engine::SceneObject::Create("AttributionHost");
    // The SDK keeps the behaviour as its callback receiver, so the object has to survive scene
    // changes.
    object->DontDestroyOnLoad();
    object->AddBehaviour<AttributionHost>();
}

std::string AttributionAnalyticsAdapter::ParameterText(const AnalyticsValue& value) {
    // get_if matches the exact stored type: 0.126 becomes "0.13" and 2.0f becomes "2.00", while an
    // int32_t 7 falls through to ToText and stays "7".
    if (const float* f = std::get_if<float>(&value)) return fmt::format("{:.2f}", *f);
    if (const double* d = std::get_if<double>(&value)) return fmt::format("{:.2f}", *d);
    return AnalyticsValueExtensions::ToText(value);
}

void AttributionAnalyticsAdapter::TrackCustomEvent(const std::string& eventName, AnalyticsEventData& eventData) {
    sdk::AttributionSdk::Parameters parameters;
    parameters.reserve(eventData.size());
    for (const auto& [key, value] : eventData) parameters.emplace_back(key, ParameterText(value));
    sdk::AttributionSdk::SendEvent(eventName, parameters);
}

void AttributionAnalyticsAdapter::TrackMMPEvent(const std::string& eventName) {
    sdk::AttributionSdk::SendEvent(eventName, {});
}

// ---- game telemetry ------------------------------------------------------------------------------
void GameTelemetryAdapter::Initialize() {
    std::string build = engine::Application::version();
    const std::string variant = corePersistence.Get<std::string>(AB_TEST_VARIANT_KEY, "");
    // Version "1.4.0" with variant "b" gives "1.4.0_b"; without a variant no underscore is added.
    if (!variant.empty()) build += "_" + variant;
    for (auto& entry : sdk::GameAnalyticsSdk::settings().platforms)
        if (entry.platform == "Android") entry.build = build;
    sdk::GameAnalyticsSdk::Initialize();
}

// ---- social app events ---------------------------------------------------------------------------
void SocialAppEventsAdapter::Initialize() {
    // When the SDK is already up, only the activation is repeated and the advertiser tracking flag
    // keeps its earlier value.
    if (sdk::SocialSdk::IsInitialized()) {
        sdk::SocialSdk::ActivateApp();
        return;
    }
    // The callback captures this adapter, which must still exist when it runs. The authorisation
    // status is read at that moment, not when Init is called.
    sdk::SocialSdk::Init([this] {
        sdk::SocialSdk::ActivateApp();
        sdk::SocialSdk::SetAdvertiserTrackingEnabled(attService.GetAuthorizationTrackingStatus() ==
                                                     AttStatus::AUTHORIZED);
    });
}
