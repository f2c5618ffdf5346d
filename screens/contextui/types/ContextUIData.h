#pragma once
// One context widget assigned to a game entity, a record with a JSON form (found by the JSON rules
// through argument-dependent lookup).
#include <string>

#include <nlohmann/json_fwd.hpp>

// One context widget assigned to a game entity (AssignedContextUIsComponent::ContextUIData).
struct ContextUIData {
    std::string pathToPrefab;
    std::string uid;
    bool operator==(const ContextUIData&) const = default;
};
void ReadJson(const nlohmann::ordered_json& object, ContextUIData& record);
void WriteJson(nlohmann::ordered_json& object, const ContextUIData& record);
