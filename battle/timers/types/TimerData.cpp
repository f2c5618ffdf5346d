/*
 * Converts the two timer records to and from JSON. One member list per record pairs each key with
 * its field, and reading and writing share that list, so both directions use the same keys.
 */
#include "battle/timers/types/TimerData.h"

#include "platform/json/Json.h"

namespace {

// `r` is deduced, so the list binds a mutable record when reading and a const one when writing.
constexpr auto TIMER_SKIP_DATA_MEMBERS = [](auto& r, auto&& visit) {
    visit("currencyId", r.currencyId);
    visit("currencyAmount", r.currencyAmount);
};

constexpr auto TIMER_DATA_MEMBERS = [](auto& r, auto&& visit) {
    visit("current", r.current);
    visit("duration", r.duration);
    visit("offline", r.offline);
    visit("skipData", r.skipData);
};

}  // namespace

void ReadJson(const json::Value& object, TimerSkipData& record) {
    json::ReadMembers(object, record, TIMER_SKIP_DATA_MEMBERS);
}
void WriteJson(json::Value& object, const TimerSkipData& record) {
    json::WriteMembers(object, record, TIMER_SKIP_DATA_MEMBERS);
}

void ReadJson(const json::Value& object, TimerData& record) { json::ReadMembers(object, record, TIMER_DATA_MEMBERS); }
void WriteJson(json::Value& object, const TimerData& record) { json::WriteMembers(object, record, TIMER_DATA_MEMBERS); }
