#include "services/identity/GdprSettings.h"

#include <fmt/format.h>

#include "platform/engine/Log.h"
#include "platform/engine/ResetRegistry.h"
#include "platform/engine/Resources.h"

GdprSettings* GdprSettings::Instance() {
    static const bool resetRegistered = [] {
        engine::ResetRegistry::Register("gdpr.settings", &GdprSettings::ResetInstance);
        return true;
    }();
    (void)resetRegistered;
    if (instance) return instance.get();
    if (!engine::Resources::Exists(path)) return nullptr;
    auto object = engine::Resources::LoadSettingsJson(path);
    if (!object) return nullptr;  // the resource layer has logged why
    auto settings = std::make_unique<GdprSettings>();
    try {
        settings->ReadFields(*object);
    } catch (const json::ReadException& error) {
        engine::Log::Error(fmt::format("Settings asset {} does not read: {}", path, error.what()));
        return nullptr;
    }
    instance = std::move(settings);
    return instance.get();
}

void GdprSettings::ResetInstance() { instance.reset(); }

void GdprSettings::ReadFields(const json::Value& object) {
    OrvelSettingsObject::ReadFields(object);
    json::Read(object, "windowTemplate", windowTemplate);
    json::Read(object, "privacyLink", privacyLink);
    json::Read(object, "termsOfServiceLink", termsOfServiceLink);
}
