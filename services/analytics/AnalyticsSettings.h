#pragma once
// The analytics settings asset, the resource "OrvelAnalyticsSettings": SDK ids and keys. Only the
// attribution developer key is read by the code; the shipped asset holds no key or secret, they
// come with the deployment. Instance loads it on first use and keeps it. Main thread only.
#include <memory>
#include <string>

#include "core/services/OrvelSettingsObject.h"

class AnalyticsSettings : public OrvelSettingsObject {
public:
    static constexpr const char* path = "OrvelAnalyticsSettings";
    std::string socialAppId;
    std::string socialClientId;
    std::string attributionDevKey;
    std::string telemetryIosGameKey;
    std::string telemetryIosSecretKey;
    std::string telemetryAndroidGameKey;
    std::string telemetryAndroidSecretKey;

    std::string VisibleName() const override { return "Analytics"; }
    void SetSocialAppId(std::string id) { socialAppId = std::move(id); }

    // The loaded asset, or none when the resources hold none or it does not read (logged).
    static AnalyticsSettings* Instance();
    static void ResetInstance();

protected:
    void ReadFields(const json::Value& object) override;

private:
    static inline std::unique_ptr<AnalyticsSettings> instance;
};
