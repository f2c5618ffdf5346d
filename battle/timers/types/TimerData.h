#pragma once
// One named timer of a game entity and the price of finishing it at once. Records with JSON forms
// (found by the JSON rules through argument-dependent lookup).
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

// The price of finishing a named timer at once.
struct TimerSkipData {
    std::string currencyId;
    double currencyAmount = 0.0;
    bool operator==(const TimerSkipData&) const = default;
};
void ReadJson(const nlohmann::ordered_json& object, TimerSkipData& record);
void WriteJson(nlohmann::ordered_json& object, const TimerSkipData& record);

// One named timer of a game entity. Held by reference, so the timer system updates it in place.
struct TimerData {
    float current = 0.0f;
    float duration = 0.0f;
    bool offline = false;
    std::optional<TimerSkipData> skipData;
    bool operator==(const TimerData&) const = default;
};
void ReadJson(const nlohmann::ordered_json& object, TimerData& record);
void WriteJson(nlohmann::ordered_json& object, const TimerData& record);
