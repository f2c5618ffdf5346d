#include "platform/engine/Clock.h"

#include <atomic>
#include <chrono>

namespace engine {

namespace {
std::atomic<bool> gFixed{false};
std::atomic<int64_t> gFixedUtcTicks{0};

int64_t SystemUtcTicks() {
    using namespace std::chrono;
    const auto sinceEpoch = duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
    return DateTime::UnixEpochTicks + sinceEpoch / 100;
}
}  // namespace

DateTime Clock::UtcNow() {
    return DateTime(gFixed.load() ? gFixedUtcTicks.load() : SystemUtcTicks(), DateTimeKind::Utc);
}

DateTime Clock::Now() { return UtcNow().ToLocalTime(); }

void Clock::SetFixed(DateTime now) {
    gFixedUtcTicks.store(now.ToUniversalTime().Ticks());
    gFixed.store(true);
}

void Clock::Advance(TimeSpan span) { SetFixed(UtcNow() + span); }

void Clock::UseSystemClock() { gFixed.store(false); }
bool Clock::isFixed() { return gFixed.load(); }

}  // namespace engine
