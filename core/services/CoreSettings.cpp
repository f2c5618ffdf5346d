#include "core/services/CoreSettings.h"

#include <fmt/format.h>

#include "platform/engine/Log.h"
#include "platform/engine/ResetRegistry.h"
#include "platform/engine/Resources.h"

CoreSettings* CoreSettings::Instance() {
    // A process reset forgets the kept asset.
    static const bool resetRegistered = [] {
        engine::ResetRegistry::Register("core.settings", &CoreSettings::ResetInstance);
        return true;
    }();
    (void)resetRegistered;
    if (!instance) instance = Load();
    return instance.get();
}

std::unique_ptr<CoreSettings> CoreSettings::Load() {
    if (!engine::Resources::Exists(path)) return nullptr;
    auto object = engine::Resources::LoadSettingsJson(path);
    if (!object) return nullptr;  // the resource layer has logged why
    auto settings = std::make_unique<CoreSettings>();
    try {
        settings->ReadFields(*object);
    } catch (const json::ReadException& error) {
        engine::Log::Error(fmt::format("Settings asset {} does not read: {}", path, error.what()));
        return nullptr;
    }
    return settings;
}

void CoreSettings::ResetInstance() { instance.reset(); }

void CoreSettings::ReadFields(const json::Value& object) {
    OrvelSettingsObject::ReadFields(object);
    json::Read(object, "bundleId", bundleId);
    json::Read(object, "iosAppId", iosAppId);
    json::Read(object, "sha1", sha1);
    json::Read(object, "sha256", sha256);
    json::Read(object, "buildNumber", buildNumber);
    json::Read(object, "branch", branch);
}
