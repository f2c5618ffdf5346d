/*
 * Connects the core settings asset to the base class's loading and reads its string fields from
 * JSON.
 */
#include "core/services/CoreSettings.h"

CoreSettings* CoreSettings::Instance() { return KeptAsset(instance, "core.settings"); }

std::unique_ptr<CoreSettings> CoreSettings::Load() { return LoadAsset<CoreSettings>(path); }

void CoreSettings::ResetInstance() { instance.reset(); }

void CoreSettings::ReadFields(const json::Value& object) {
    // The base may store a Priority member, yet Priority() still answers -1 for this class.
    OrvelSettingsObject::ReadFields(object);
    json::Read(object, "bundleId", bundleId);
    json::Read(object, "iosAppId", iosAppId);
    json::Read(object, "sha1", sha1);
    json::Read(object, "sha256", sha256);
    json::Read(object, "buildNumber", buildNumber);
    json::Read(object, "branch", branch);
}
