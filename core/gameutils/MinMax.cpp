#include "core/gameutils/MinMax.h"

#include "platform/json/Json.h"

namespace {

constexpr auto kMinMaxMembers = [](auto& r, auto&& visit) {
    visit("min", r.min);
    visit("max", r.max);
};

}  // namespace

void ReadJson(const json::Value& object, MinMax& record) { json::ReadMembers(object, record, kMinMaxMembers); }
void WriteJson(json::Value& object, const MinMax& record) { json::WriteMembers(object, record, kMinMaxMembers); }
