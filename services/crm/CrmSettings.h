#pragma once
// Where the A/B-test service lives and the key its calls are signed with. Neither is built in:
// both come from the deployment, never from the repository.
#include <string>

struct CrmSettings {
    // The maker's deployment of the service.
    static constexpr const char* DEFAULT_BASE_URL = "https://abtests.orvelgames.com";
    static constexpr const char* KEY_VARIABLE = "ORVEL_CRM_SIGNING_KEY";
    static constexpr const char* URL_VARIABLE = "ORVEL_CRM_BASE_URL";
    // The settings file: named by this variable, or "crm_settings.json" in the data folder.
    static constexpr const char* FILE_VARIABLE = "ORVEL_CRM_SETTINGS";
    static constexpr const char* FILE_NAME = "crm_settings.json";

    std::string baseUrl = DEFAULT_BASE_URL;
    // Empty when the deployment gives none; signing then refuses.
    std::string signingKey;

    // The settings file's "base_url" and "signing_key", each overridden by its environment
    // variable. A missing file is no error; an unreadable one is logged and ignored.
    static CrmSettings Load();
};
