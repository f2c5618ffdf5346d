#pragma once
// The core settings asset, the resource "OrvelCoreSettings": the app's identity and build facts.
// Instance loads it on first use and keeps it; while it is missing, every use tries again and
// yields none, so callers check before reading a field. Main thread only.
#include <memory>
#include <string>

#include "core/services/OrvelSettingsObject.h"

class CoreSettings : public OrvelSettingsObject {
public:
    static constexpr const char* path = "OrvelCoreSettings";

    std::string bundleId;
    std::string iosAppId;
    std::string sha1;
    std::string sha256;
    std::string buildNumber;
    std::string branch;

    std::string VisibleName() const override { return "Core"; }
    int Priority() const override { return -1; }

    // The loaded asset, or none when the resources hold none (no message) or it does not read (an
    // error is logged).
    static CoreSettings* Instance();
    // Loads the asset afresh, without keeping it.
    static std::unique_ptr<CoreSettings> Load();
    // Forgets the kept asset, so that the next Instance loads again (tests, engine restarts).
    static void ResetInstance();

protected:
    void ReadFields(const json::Value& object) override;

private:
    static inline std::unique_ptr<CoreSettings> instance;
};
