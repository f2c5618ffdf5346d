#include "services/analytics/AnalyticsSettings.h"

#include <fmt/format.h>

#include "platform/engine/Log.h"
#include "platform/engine/ResetRegistry.h"
#include "platform/engine/Resources.h"

AnalyticsSettings* AnalyticsSettings::Instance() {
    static const bool resetRegistered = [] {
        engine::ResetRegistry::Register("analytics.settings", &AnalyticsSettings::ResetInstance);
        return true;
    }();
    (void)resetRegistered;
    if (instance) return instance.get();
    if (!engine::Resources::Exists(path)) return nullptr;
    auto object = engine::Resources::LoadSettingsJson(path);
    if (!object) return nullptr;  // the resource layer has logged why
    auto settings = std::make_unique<AnalyticsSettings>();
    try {
        settings->ReadFields(*object);
    } catch (const json::ReadException& error) {
        engine::Log::Error(fmt::format("Settings asset {} does not read: {}", path, error.what()));
        return nullptr;
    }
    instance = std::move(settings);
    return instance.get();
}

void AnalyticsSettings::ResetInstance() { instance.reset(); }

void AnalyticsSettings::ReadFields(const json::Value& object) {
    OrvelSettingsObject::ReadFields(object);
    json::Read(object, "socialAppId", socialAppId);
    json::Read(object, "socialClientId", socialClientId);
    json::Read(object, "attributionDevKey", attributionDevKey);
    json::Read(object, "telemetryIosGameKey", telemetryIosGameKey);
    json::Read(object, "telemetryIosSecretKey", telemetryIosSecretKey);
    json::Read(object, "telemetryAndroidGameKey", telemetryAndroidGameKey);
    json::Read(object, "telemetryAndroidSecretKey", telemetryAndroidSecretKey);
}
