#pragma once
// The consent settings asset, the resource "OrvelGdprSettings": the consent window template and
// the addresses of the privacy-policy and terms-of-service pages. Main thread only.
#include <memory>
#include <string>

#include "core/services/OrvelSettingsObject.h"

class GdprSettings : public OrvelSettingsObject {
public:
    static constexpr const char* path = "OrvelGdprSettings";
    std::string windowTemplate;
    std::string privacyLink;
    std::string termsOfServiceLink;

    std::string VisibleName() const override { return "Gdpr"; }

    // The loaded asset, or none when the resources hold none or it does not read (logged).
    static GdprSettings* Instance();
    static void ResetInstance();

protected:
    void ReadFields(const json::Value& object) override;

private:
    static inline std::unique_ptr<GdprSettings> instance;
};
