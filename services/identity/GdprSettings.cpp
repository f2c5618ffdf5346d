/*
 * Holds the one consent settings asset and fills its three strings from JSON.
 */
#include "services/identity/GdprSettings.h"

GdprSettings* GdprSettings::Instance() { return KeptAsset(instance, "gdpr.settings"); }

// Pointers got from Instance before this call dangle afterwards.
void GdprSettings::ResetInstance() { instance.reset(); }

void GdprSettings::ReadFields(const json::Value& object) {
    OrvelSettingsObject::ReadFields(object);
    json::Read(object, "windowTemplate", windowTemplate);
    json::Read(object, "privacyLink", privacyLink);
    json::Read(object, "termsOfServiceLink", termsOfServiceLink);
}
