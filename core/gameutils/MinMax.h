#pragma once
// A float range with clamping and random draws, a record with a JSON form (found by the JSON rules through argument-dependent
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

    // `min` below the range, `max` above it, else `value`.
    float Clamp(float value) const;
    // A float from the engine's shared generator in [min, max], both ends included.
    float GetRandom() const;
};
void ReadJson(const nlohmann::ordered_json& object, MinMax& record);
void WriteJson(nlohmann::ordered_json& object, const MinMax& record);
