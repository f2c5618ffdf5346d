/*
 * Builds the service address and signing key in layers: the defaults of CrmSettings, then the
 * settings file, then the environment, each later source replacing what the earlier one gave.
 */
#include "services/crm/CrmSettings.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/engine/Application.h"
#include "platform/engine/Log.h"

namespace {

// An unset variable and one set to nothing both come back empty, so Load() lets neither override a
// value.
std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::string();
}

}  // namespace

CrmSettings CrmSettings::Load() {
    CrmSettings settings;
    std::filesystem::path file = Environment(FILE_VARIABLE);
    if (file.empty()) file = std::filesystem::path(engine::Application::persistentDataPath()) / FILE_NAME;
    std::error_code ec;
    if (std::filesystem::is_regular_file(file, ec)) {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        // With exceptions off, a failed parse yields a discarded value, which is not an object and
        // so ends in the logged branch.
        const auto parsed = nlohmann::ordered_json::parse(text.str(), nullptr, false);
        if (!parsed.is_object()) {
            engine::Log::Error("CrmSettings: " + file.string() + " is not a JSON object; ignored");
        } else {
            // A missing or non-string member leaves the earlier value in place.
            if (auto it = parsed.find("base_url"); it != parsed.end() && it->is_string()) settings.baseUrl = *it;
            if (auto it = parsed.find("signing_key"); it != parsed.end() && it->is_string()) settings.signingKey = *it;
        }
    }
    if (std::string url = Environment(URL_VARIABLE); !url.empty()) settings.baseUrl = url;
    if (std::string key = Environment(KEY_VARIABLE); !key.empty()) settings.signingKey = key;
    return settings;
}
