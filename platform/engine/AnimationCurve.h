#pragma once
// A curve of keys (time, value, in and out slopes) evaluated at any time: cubic Hermite between
// keys, the first key's value before it (and for a time that is not a number) and the last key's
// after it; a segment with an infinite slope at either end is a step holding its first value. Linear keys have slopes along
// the straight line to their neighbours; smooth ones the slope through both neighbours (flat at the
// ends).
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
    constexpr Keyframe() = default;
    constexpr Keyframe(float t, float v) : time(t), value(v) {}
    constexpr Keyframe(float t, float v, float in, float out) : time(t), value(v), inTangent(in), outTangent(out) {}
    constexpr bool operator==(const Keyframe&) const = default;
};

class AnimationCurve {
public:
    enum class TangentMode {
        Smooth = 0,
        Linear = 1,
    };

    AnimationCurve() = default;
    // Keys sorted by time (a stable sort: equal times keep their order).
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // An ease in and out from (t0, v0) to (t1, v1): flat slopes at both keys.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    static AnimationCurve Constant(float t0, float t1, float value);

    // The value at `time`; 0 for a curve without keys.
    float Evaluate(float time) const;

    const std::vector<Keyframe>& keys() const { return keys_; }
    int length() const { return static_cast<int>(keys_.size()); }
    // Adds a key with smooth slopes (its neighbours' slopes are smoothed again); returns its index.
    int AddKey(float time, float value);
    int AddKey(Keyframe key);
    // Sets the key's slopes to the smooth slope through its neighbours (weight is unused: kept for
    // callers that pass one). An index out of range does nothing.
    void SmoothTangents(int index, float weight = 0.0f);
    // Sets every key's slopes by `mode`.
    void SetTangents(TangentMode mode);
    // The time of the last key (0 without keys).
    float lastKeyTime() const;

    // From a template: [[time, value], [time, value, inTangent, outTangent], ...], or
    // {"tangents": "Smooth" | "Linear", "keys": [...]}; keys of two numbers get their slopes by
    // the mode (smooth for a plain array). Throws TemplateException naming `key` when malformed.
    static AnimationCurve FromJson(const nlohmann::ordered_json& json, std::string_view key);

private:
    std::vector<Keyframe> keys_;
};

}  // namespace engine
