/*
 * Clamps to and draws from a float range, and reads and writes it as JSON through one shared
 * member list, so both directions use the same names.
 */
#include "core/gameutils/MinMax.h"

#include "platform/engine/Random.h"
#include "platform/json/Json.h"

namespace {

constexpr auto MIN_MAX_MEMBERS = [](auto& r, auto&& visit) {
    visit("min", r.min);
    visit("max", r.max);
};

}  // namespace

void ReadJson(const json::Value& object, MinMax& record) { json::ReadMembers(object, record, MIN_MAX_MEMBERS); }
void WriteJson(json::Value& object, const MinMax& record) { json::WriteMembers(object, record, MIN_MAX_MEMBERS); }

// NaN fails both comparisons and comes back unchanged.
float MinMax::Clamp(float value) const {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

float MinMax::GetRandom() const { return engine::Random::Range(min, max); }
