/*
 * Keeps one shared settings object, obtained on demand through KeptAsset, and fills its fields
 * from JSON after the base class has read its own.
 */
#include "services/analytics/AnalyticsSettings.h"

AnalyticsSettings* AnalyticsSettings::Instance() { return KeptAsset(instance, "analytics.settings"); }

// Deletes the object, so pointers obtained from Instance earlier, like the one AnalyticsService
// stores, become invalid.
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
