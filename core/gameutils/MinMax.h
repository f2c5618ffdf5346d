#pragma once
// A float range, a record with a JSON form (found by the JSON rules through argument-dependent
// lookup).
#include <nlohmann/json_fwd.hpp>

// A float range (the camera bounds' zoom range). Held by reference.
class MinMax {
public:
    float min = 0.0f;
    float max = 0.0f;
    MinMax() = default;
    MinMax(float minValue, float maxValue) : min(minValue), max(maxValue) {}
    bool operator==(const MinMax&) const = default;
};
void ReadJson(const nlohmann::ordered_json& object, MinMax& record);
void WriteJson(nlohmann::ordered_json& object, const MinMax& record);
