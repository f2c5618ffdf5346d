/*
 * Builds curves from keys and evaluates them as cubic Hermite segments, using each key's outgoing
 * and the next key's incoming slope. Evaluation and insertion search by binary search, so both
 * depend on keys_ being in ascending time, which the constructor sets up and AddKey preserves.
 * Slopes are stored in the keys and not derived during evaluation, so after a change of keys they
 * stay as they were until SmoothTangents or SetTangents runs. FromJson checks its input, then goes
 * through the same constructor and tangent code.
 */
#include "platform/engine/AnimationCurve.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "platform/engine/EngineErrors.h"
#include "platform/engine/JsonLimits.h"

namespace engine {

// The sort is stable, so keys with equal times keep the order they were given in.
AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    AnimationCurve c({Keyframe(t0, v0), Keyframe(t1, v1)});
    c.SetTangents(TangentMode::Linear);
    return c;
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve({Keyframe(t0, v0, 0.0f, 0.0f), Keyframe(t1, v1, 0.0f, 0.0f)});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
    return AnimationCurve({Keyframe(t0, value, 0.0f, 0.0f), Keyframe(t1, value, 0.0f, 0.0f)});
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    // NaN has to be caught here, since it compares false with everything and would slip past both
    // range checks.
    if (std::isnan(time) || time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // Finds the first key later than time, so the segment runs from the key before it. Among keys
    // sharing a time, the last one starts the segment.
    const auto next =
        std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    if (next == keys_.begin() || next == keys_.end()) return keys_.back().value;  // keys out of order
    const Keyframe& k1 = *next;
    const Keyframe& k0 = *(next - 1);
    const float dt = k1.time - k0.time;
    if (!(dt > 0.0f)) return k1.value;
    // An infinite slope is a step: the segment holds the first key's value.
    if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) return k0.value;
    // The slopes are per unit of time while s runs from 0 to 1, hence the factor dt on both. Keys
    // (0, 0) and (2, 10) with slopes 5 give at time 1: 0 + 0.125*2*5 + 0.5*10 - 0.125*2*5 = 5.
    const float s = (time - k0.time) / dt;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

// The key goes behind those with the same time: adding time 1 to keys at 0, 1, 1, 2 returns index
// 3. Its tangents are kept as given.
int AnimationCurve::AddKey(Keyframe key) {
    const auto at =
        std::upper_bound(keys_.begin(), keys_.end(), key.time, [](float t, const Keyframe& k) { return t < k.time; });
    const int index = static_cast<int>(at - keys_.begin());
    keys_.insert(at, key);
    return index;
}

// The neighbours are smoothed too, because their slopes depend on the new key. At the ends of the
// curve i may be -1 or length(), which SmoothTangents ignores.
int AnimationCurve::AddKey(float time, float value) {
    const int index = AddKey(Keyframe(time, value));
    for (int i = index - 1; i <= index + 1; ++i) SmoothTangents(i);
    return index;
}

// An inner key gets the slope between its two neighbours, and the first and last keys are made
// flat. For keys (0, 0), (1, 2), (3, 3) the middle slope is (3 - 0) / 3 = 1.
void AnimationCurve::SmoothTangents(int index, float /*weight*/) {
    if (index < 0 || index >= length()) return;
    Keyframe& k = keys_[static_cast<size_t>(index)];
    float slope = 0.0f;
    if (index > 0 && index + 1 < length()) {
        const Keyframe& prev = keys_[static_cast<size_t>(index - 1)];
        const Keyframe& next = keys_[static_cast<size_t>(index + 1)];
        const float dt = next.time - prev.time;
        slope = dt > 0.0f ? (next.value - prev.value) / dt : 0.0f;
    }
    k.inTangent = slope;
    k.outTangent = slope;
}

void AnimationCurve::SetTangents(TangentMode mode) {
    const int n = length();
    if (mode == TangentMode::Smooth) {
        for (int i = 0; i < n; ++i) SmoothTangents(i);
        return;
    }
    auto slope = [&](int a, int b) {
        const Keyframe& ka = keys_[static_cast<size_t>(a)];
        const Keyframe& kb = keys_[static_cast<size_t>(b)];
        const float dt = kb.time - ka.time;
        return dt > 0.0f ? (kb.value - ka.value) / dt : 0.0f;
    };
    // Each side takes the slope of its own segment; the end keys reuse their only one. Keys (0,
    // 0), (1, 2), (3, 3) have segment slopes 2 and 0.5, so the middle key gets 2 in and 0.5 out.
    for (int i = 0; i < n; ++i) {
        Keyframe& k = keys_[static_cast<size_t>(i)];
        k.inTangent = i > 0 ? slope(i - 1, i) : (n > 1 ? slope(0, 1) : 0.0f);
        k.outTangent = i + 1 < n ? slope(i, i + 1) : k.inTangent;
    }
}

float AnimationCurve::lastKeyTime() const { return keys_.empty() ? 0.0f : keys_.back().time; }

AnimationCurve AnimationCurve::FromJson(const nlohmann::ordered_json& json, std::string_view key) {
    // Throws on every call, so the code after a failed check can rely on the condition it tested.
    auto fail = [&](const char* what) {
        throw TemplateException(fmt::format("member \"{}\" is not a curve: {}", key, what));
    };
    TangentMode mode = TangentMode::Smooth;
    const nlohmann::ordered_json* list = &json;
    if (json.is_object()) {
        const auto keys = json.find("keys");
        if (keys == json.end()) fail("no \"keys\"");
        list = &*keys;
        if (const auto t = json.find("tangents"); t != json.end()) {
            if (*t == "Linear") {
                mode = TangentMode::Linear;
            } else if (*t != "Smooth") {
                fail("\"tangents\" is neither \"Smooth\" nor \"Linear\"");
            }
        }
    }
    if (!list->is_array()) fail("the keys are not an array");
    std::vector<Keyframe> keys;
    std::vector<bool> given;
    for (const auto& k : *list) {
        if (!k.is_array() || (k.size() != 2 && k.size() != 4)) fail("a key is not an array of 2 or 4 numbers");
        float v[4] = {};
        for (size_t i = 0; i < k.size(); ++i) {
            if (!k[i].is_number()) fail("a key holds something other than a number");
            const auto f = JsonNumberAsFloat(k[i].get<double>());
            if (!f) fail("a key holds a number out of the float range");
            v[i] = *f;
        }
        keys.emplace_back(v[0], v[1], v[2], v[3]);
        given.push_back(k.size() == 4);
    }
    const bool allGiven = std::all_of(given.begin(), given.end(), [](bool g) { return g; });
    // Equal times pass. Checking before construction means the constructor's sort moves nothing,
    // so given[i] still belongs to keys_[i] below.
    if (!std::is_sorted(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; }))
        fail("the keys are not in time order");
    AnimationCurve curve(std::move(keys));
    if (allGiven) return curve;
    // Tangents are computed for the whole curve, then the keys written with four numbers get their
    // own back. An empty list does not come this far: all_of is true for it, and the empty curve
    // is returned.
    AnimationCurve shaped = curve;
    shaped.SetTangents(mode);
    for (size_t i = 0; i < given.size(); ++i)
        if (given[i]) shaped.keys_[i] = curve.keys_[i];
    return shaped;
}

}  // namespace engine
