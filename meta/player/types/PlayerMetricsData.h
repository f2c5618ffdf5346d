#pragma once
// The shop and gold metrics of the player, a record with a JSON form (found by the JSON rules
// through argument-dependent lookup).
#include <string>

#include <nlohmann/json_fwd.hpp>

// The shop and gold metrics of the player, changed in place and saved whole.
struct PlayerMetricsData {
    int shopOpenIndex = 0;
    float shopDuration = 0.0f;
    std::string shopLastSelectedItem;
    std::string shopPurchasedPayloads;
    std::string shopSource;
    double totalGoldCollected = 0.0;
    double totalGoldSpent = 0.0;
    bool operator==(const PlayerMetricsData&) const = default;
};
void ReadJson(const nlohmann::ordered_json& object, PlayerMetricsData& record);
void WriteJson(nlohmann::ordered_json& object, const PlayerMetricsData& record);
