#include "battle/timers/types/TimerData.h"

#include "platform/json/Json.h"

namespace {

constexpr auto kTimerSkipDataMembers = [](auto& r, auto&& visit) {
    visit("currencyId", r.currencyId);
    visit("currencyAmount", r.currencyAmount);
};

constexpr auto kTimerDataMembers = [](auto& r, auto&& visit) {
    visit("current", r.current);
    visit("duration", r.duration);
    visit("offline", r.offline);
    visit("skipData", r.skipData);
};

}  // namespace

void ReadJson(const json::Value& object, TimerSkipData& record) { json::ReadMembers(object, record, kTimerSkipDataMembers); }
void WriteJson(json::Value& object, const TimerSkipData& record) { json::WriteMembers(object, record, kTimerSkipDataMembers); }

void ReadJson(const json::Value& object, TimerData& record) { json::ReadMembers(object, record, kTimerDataMembers); }
void WriteJson(json::Value& object, const TimerData& record) { json::WriteMembers(object, record, kTimerDataMembers); }
