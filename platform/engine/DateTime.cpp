#include "platform/engine/DateTime.h"

#include <atomic>
#include <cmath>
#include <ctime>

#include <fmt/format.h>

namespace engine {

namespace {
constexpr int DAYS_TO_MONTH_365[13] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
constexpr int DAYS_TO_MONTH_366[13] = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};
constexpr int64_t DAYS_PER_400_YEARS = 146097;
constexpr int64_t DAYS_PER_100_YEARS = 36524;
constexpr int64_t DAYS_PER_4_YEARS = 1461;

[[noreturn]] void OutOfRange(const char* what) { throw DateTimeOutOfRangeException(what); }

TimeSpan FromUnits(double value, double ticksPerUnit) {
    if (!std::isfinite(value)) OutOfRange("TimeSpan: value is not a finite number");
    const double ticks = std::nearbyint(value * ticksPerUnit);
    // 2^63 is exactly representable; anything at or beyond it does not fit.
    if (ticks >= 9223372036854775808.0 || ticks < -9223372036854775808.0) OutOfRange("TimeSpan overflowed");
    return TimeSpan(static_cast<int64_t>(ticks));
}

TimeSpan CheckedSpan(__int128 ticks) {
    if (ticks > INT64_MAX || ticks < INT64_MIN) OutOfRange("TimeSpan overflowed");
    return TimeSpan(static_cast<int64_t>(ticks));
}

int64_t DaysFromCivil(int year, int month, int day) {
    const int* table = DateTime::IsLeapYear(year) ? DAYS_TO_MONTH_366 : DAYS_TO_MONTH_365;
    const int64_t y = year - 1;
    return y * 365 + y / 4 - y / 100 + y / 400 + table[month - 1] + day - 1;
}

void CivilFromDays(int64_t days, int& year, int& month, int& day) {
    int64_t n = days;
    const int64_t y400 = n / DAYS_PER_400_YEARS;
    n -= y400 * DAYS_PER_400_YEARS;
    int64_t y100 = n / DAYS_PER_100_YEARS;
    if (y100 == 4) y100 = 3;
    n -= y100 * DAYS_PER_100_YEARS;
    const int64_t y4 = n / DAYS_PER_4_YEARS;
    n -= y4 * DAYS_PER_4_YEARS;
    int64_t y1 = n / 365;
    if (y1 == 4) y1 = 3;
    n -= y1 * 365;
    year = static_cast<int>(y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1);
    const int* table = DateTime::IsLeapYear(year) ? DAYS_TO_MONTH_366 : DAYS_TO_MONTH_365;
    int m = 1;
    while (n >= table[m]) ++m;
    month = m;
    day = static_cast<int>(n - table[m - 1] + 1);
}

int64_t TicksFromParts(int year, int month, int day, int hour, int minute, int second, int ms) {
    if (year < 1 || year > 9999) OutOfRange("DateTime: year outside 1-9999");
    if (month < 1 || month > 12) OutOfRange("DateTime: month outside 1-12");
    if (day < 1 || day > DateTime::DaysInMonth(year, month)) OutOfRange("DateTime: day outside the month");
    if (hour < 0 || hour > 23) OutOfRange("DateTime: hour outside 0-23");
    if (minute < 0 || minute > 59) OutOfRange("DateTime: minute outside 0-59");
    if (second < 0 || second > 59) OutOfRange("DateTime: second outside 0-59");
    if (ms < 0 || ms > 999) OutOfRange("DateTime: millisecond outside 0-999");
    return DaysFromCivil(year, month, day) * TimeSpan::TicksPerDay + hour * TimeSpan::TicksPerHour +
           minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond + ms * TimeSpan::TicksPerMillisecond;
}

int64_t Clamp(__int128 ticks) {
    if (ticks < 0) return 0;
    if (ticks > DateTime::MaxTicks) return DateTime::MaxTicks;
    return static_cast<int64_t>(ticks);
}

std::string OffsetText(int64_t offsetTicks) {
    const char sign = offsetTicks < 0 ? '-' : '+';
    const int64_t minutes = (offsetTicks < 0 ? -offsetTicks : offsetTicks) / TimeSpan::TicksPerMinute;
    return fmt::format("{}{:02}:{:02}", sign, minutes / 60, minutes % 60);
}

std::atomic<bool> gFixedZone{false};
std::atomic<int64_t> gFixedOffsetTicks{0};
}  // namespace

// ---- TimeSpan ---------------------------------------------------------------------------------

TimeSpan::TimeSpan(int hours, int minutes, int seconds)
    : ticks_(CheckedSpan(static_cast<__int128>(hours) * TicksPerHour + static_cast<__int128>(minutes) * TicksPerMinute +
                         static_cast<__int128>(seconds) * TicksPerSecond)
                 .Ticks()) {}

TimeSpan::TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds)
    : ticks_(CheckedSpan(static_cast<__int128>(days) * TicksPerDay + static_cast<__int128>(hours) * TicksPerHour +
                         static_cast<__int128>(minutes) * TicksPerMinute +
                         static_cast<__int128>(seconds) * TicksPerSecond +
                         static_cast<__int128>(milliseconds) * TicksPerMillisecond)
                 .Ticks()) {}

TimeSpan TimeSpan::FromDays(double v) { return FromUnits(v, static_cast<double>(TicksPerDay)); }
TimeSpan TimeSpan::FromHours(double v) { return FromUnits(v, static_cast<double>(TicksPerHour)); }
TimeSpan TimeSpan::FromMinutes(double v) { return FromUnits(v, static_cast<double>(TicksPerMinute)); }
TimeSpan TimeSpan::FromSeconds(double v) { return FromUnits(v, static_cast<double>(TicksPerSecond)); }
TimeSpan TimeSpan::FromMilliseconds(double v) { return FromUnits(v, static_cast<double>(TicksPerMillisecond)); }

TimeSpan TimeSpan::operator+(TimeSpan o) const { return CheckedSpan(static_cast<__int128>(ticks_) + o.ticks_); }
TimeSpan TimeSpan::operator-(TimeSpan o) const { return CheckedSpan(static_cast<__int128>(ticks_) - o.ticks_); }
TimeSpan TimeSpan::operator-() const { return CheckedSpan(-static_cast<__int128>(ticks_)); }
TimeSpan TimeSpan::Duration() const { return ticks_ < 0 ? -*this : *this; }

std::string TimeSpan::ToString() const {
    const bool negative = ticks_ < 0;
    const unsigned __int128 t = negative ? -static_cast<__int128>(ticks_) : ticks_;
    const uint64_t total = static_cast<uint64_t>(t);
    const uint64_t days = total / TicksPerDay;
    const uint64_t rest = total % TicksPerDay;
    const uint64_t h = rest / TicksPerHour, m = rest / TicksPerMinute % 60, s = rest / TicksPerSecond % 60;
    const uint64_t frac = rest % TicksPerSecond;
    std::string out = negative ? "-" : "";
    if (days) out += fmt::format("{}.", days);
    out += fmt::format("{:02}:{:02}:{:02}", h, m, s);
    if (frac) out += fmt::format(".{:07}", frac);
    return out;
}

// ---- DateTime ---------------------------------------------------------------------------------

DateTime::DateTime(int64_t ticks, DateTimeKind kind) : ticks_(ticks), kind_(kind) {
    if (ticks < 0 || ticks > MaxTicks) OutOfRange("DateTime: ticks outside the range of years 1-9999");
}

DateTime::DateTime(int year, int month, int day, DateTimeKind kind)
    : ticks_(TicksFromParts(year, month, day, 0, 0, 0, 0)), kind_(kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind)
    : ticks_(TicksFromParts(year, month, day, hour, minute, second, 0)), kind_(kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond, DateTimeKind kind)
    : ticks_(TicksFromParts(year, month, day, hour, minute, second, millisecond)), kind_(kind) {}

DateTime DateTime::FromUnixSeconds(int64_t seconds, DateTimeKind kind) {
    const __int128 ticks = static_cast<__int128>(seconds) * TimeSpan::TicksPerSecond + UnixEpochTicks;
    if (ticks < 0 || ticks > MaxTicks) OutOfRange("DateTime: Unix time outside the range of years 1-9999");
    return DateTime(static_cast<int64_t>(ticks), kind);
}

bool DateTime::IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DateTime::DaysInMonth(int year, int month) {
    if (month < 1 || month > 12) OutOfRange("DateTime: month outside 1-12");
    const int* table = IsLeapYear(year) ? DAYS_TO_MONTH_366 : DAYS_TO_MONTH_365;
    return table[month] - table[month - 1];
}

int DateTime::Year() const {
    int y, m, d;
    CivilFromDays(ticks_ / TimeSpan::TicksPerDay, y, m, d);
    return y;
}
int DateTime::Month() const {
    int y, m, d;
    CivilFromDays(ticks_ / TimeSpan::TicksPerDay, y, m, d);
    return m;
}
int DateTime::Day() const {
    int y, m, d;
    CivilFromDays(ticks_ / TimeSpan::TicksPerDay, y, m, d);
    return d;
}
DayOfWeek DateTime::GetDayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<DayOfWeek>((ticks_ / TimeSpan::TicksPerDay + 1) % 7);
}
int DateTime::DayOfYear() const {
    const int y = Year();
    return static_cast<int>(ticks_ / TimeSpan::TicksPerDay - DaysFromCivil(y, 1, 1)) + 1;
}
DateTime DateTime::Date() const { return DateTime(ticks_ - ticks_ % TimeSpan::TicksPerDay, kind_); }

int64_t DateTime::ToUnixSeconds() const {
    const int64_t t = ticks_ - UnixEpochTicks;
    // Floor division, so times before 1970 round down.
    return t >= 0 ? t / TimeSpan::TicksPerSecond : -((-t + TimeSpan::TicksPerSecond - 1) / TimeSpan::TicksPerSecond);
}

DateTime DateTime::Add(TimeSpan span) const {
    const __int128 t = static_cast<__int128>(ticks_) + span.Ticks();
    if (t < 0 || t > MaxTicks) OutOfRange("DateTime: the result is outside the range of years 1-9999");
    return DateTime(static_cast<int64_t>(t), kind_);
}

DateTime DateTime::operator-(TimeSpan s) const {
    const __int128 t = static_cast<__int128>(ticks_) - s.Ticks();
    if (t < 0 || t > MaxTicks) OutOfRange("DateTime: the result is outside the range of years 1-9999");
    return DateTime(static_cast<int64_t>(t), kind_);
}

DateTime DateTime::AddMonths(int months) const {
    int y, m, d;
    CivilFromDays(ticks_ / TimeSpan::TicksPerDay, y, m, d);
    const int64_t index = static_cast<int64_t>(y) * 12 + (m - 1) + months;
    if (index < 12 || index > 9999LL * 12 + 11) OutOfRange("DateTime: the result is outside the range of years 1-9999");
    const int ny = static_cast<int>(index / 12), nm = static_cast<int>(index % 12) + 1;
    const int nd = d > DaysInMonth(ny, nm) ? DaysInMonth(ny, nm) : d;
    return DateTime(DaysFromCivil(ny, nm, nd) * TimeSpan::TicksPerDay + ticks_ % TimeSpan::TicksPerDay, kind_);
}

DateTime DateTime::AddYears(int years) const {
    if (years < -10000 || years > 10000) OutOfRange("DateTime: the result is outside the range of years 1-9999");
    return AddMonths(years * 12);
}

DateTime DateTime::ToUniversalTime() const {
    if (kind_ == DateTimeKind::Utc) return *this;
    // The offset depends on the UTC instant; estimate it from the local reading, then correct.
    const int64_t first = LocalTimeZone::UtcOffset(DateTime(ticks_, DateTimeKind::Utc)).Ticks();
    const int64_t guess = Clamp(static_cast<__int128>(ticks_) - first);
    const int64_t offset = LocalTimeZone::UtcOffset(DateTime(guess, DateTimeKind::Utc)).Ticks();
    return DateTime(Clamp(static_cast<__int128>(ticks_) - offset), DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
    if (kind_ == DateTimeKind::Local) return *this;
    const int64_t offset = LocalTimeZone::UtcOffset(DateTime(ticks_, DateTimeKind::Utc)).Ticks();
    return DateTime(Clamp(static_cast<__int128>(ticks_) + offset), DateTimeKind::Local);
}

std::string DateTime::ToIsoString() const {
    int y, m, d;
    CivilFromDays(ticks_ / TimeSpan::TicksPerDay, y, m, d);
    std::string out = fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:07}", y, m, d, Hour(), Minute(), Second(),
                                  ticks_ % TimeSpan::TicksPerSecond);
    if (kind_ == DateTimeKind::Utc) {
        out += 'Z';
    } else if (kind_ == DateTimeKind::Local) {
        out += OffsetText(ticks_ - ToUniversalTime().Ticks());
    }
    return out;
}

std::string DateTime::ToString() const {
    int y, m, d;
    CivilFromDays(ticks_ / TimeSpan::TicksPerDay, y, m, d);
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", y, m, d, Hour(), Minute(), Second());
}

namespace {
// Reads exactly `n` digits at `pos`.
bool Digits(std::string_view s, size_t& pos, size_t n, int& out) {
    if (pos + n > s.size()) return false;
    int v = 0;
    for (size_t i = 0; i < n; ++i) {
        const char c = s[pos + i];
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    out = v;
    pos += n;
    return true;
}
bool Expect(std::string_view s, size_t& pos, char c) {
    if (pos >= s.size() || s[pos] != c) return false;
    ++pos;
    return true;
}
}  // namespace

std::optional<DateTime> DateTime::TryParse(std::string_view s) {
    size_t pos = 0;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    int64_t fraction = 0;
    if (!Digits(s, pos, 4, year) || !Expect(s, pos, '-') || !Digits(s, pos, 2, month) || !Expect(s, pos, '-') ||
        !Digits(s, pos, 2, day))
        return std::nullopt;
    if (pos < s.size() && (s[pos] == 'T' || s[pos] == ' ')) {
        ++pos;
        if (!Digits(s, pos, 2, hour) || !Expect(s, pos, ':') || !Digits(s, pos, 2, minute)) return std::nullopt;
        if (pos < s.size() && s[pos] == ':') {
            ++pos;
            if (!Digits(s, pos, 2, second)) return std::nullopt;
            if (pos < s.size() && s[pos] == '.') {
                ++pos;
                size_t n = 0;
                while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9') {
                    if (++n > 7) return std::nullopt;
                    fraction = fraction * 10 + (s[pos] - '0');
                    ++pos;
                }
                if (n == 0) return std::nullopt;
                for (; n < 7; ++n) fraction *= 10;
            }
        }
    }
    DateTimeKind kind = DateTimeKind::Unspecified;
    int64_t offsetTicks = 0;
    bool hasOffset = false;
    if (pos < s.size()) {
        if (s[pos] == 'Z') {
            ++pos;
            kind = DateTimeKind::Utc;
        } else if (s[pos] == '+' || s[pos] == '-') {
            const bool negative = s[pos] == '-';
            ++pos;
            int oh, om;
            if (!Digits(s, pos, 2, oh)) return std::nullopt;
            if (pos < s.size() && s[pos] == ':') ++pos;
            if (!Digits(s, pos, 2, om) || oh > 14 || om > 59) return std::nullopt;
            offsetTicks = (oh * TimeSpan::TicksPerHour + om * TimeSpan::TicksPerMinute) * (negative ? -1 : 1);
            hasOffset = true;
        }
    }
    if (pos != s.size()) return std::nullopt;
    try {
        const int64_t ticks = TicksFromParts(year, month, day, hour, minute, second, 0) + fraction;
        if (kind == DateTimeKind::Utc) return DateTime(ticks, DateTimeKind::Utc);
        if (hasOffset) {
            const __int128 utc = static_cast<__int128>(ticks) - offsetTicks;
            if (utc < 0 || utc > MaxTicks) return std::nullopt;
            return DateTime(static_cast<int64_t>(utc), DateTimeKind::Utc).ToLocalTime();
        }
        return DateTime(ticks, DateTimeKind::Unspecified);
    } catch (const DateTimeOutOfRangeException&) {
        return std::nullopt;
    }
}

DateTime DateTime::Parse(std::string_view text) {
    if (auto v = TryParse(text)) return *v;
    throw DateTimeFormatException(fmt::format("Not a date-time: \"{}\"", text));
}

// ---- LocalTimeZone ----------------------------------------------------------------------------

TimeSpan LocalTimeZone::UtcOffset(DateTime utc) {
    if (gFixedZone.load()) return TimeSpan(gFixedOffsetTicks.load());
    const std::time_t t = static_cast<std::time_t>(utc.ToUnixSeconds());
    std::tm local{};
    if (!localtime_r(&t, &local)) return TimeSpan::Zero();
    return TimeSpan(static_cast<int64_t>(local.tm_gmtoff) * TimeSpan::TicksPerSecond);
}

void LocalTimeZone::SetFixedOffset(TimeSpan offset) {
    gFixedOffsetTicks.store(offset.Ticks());
    gFixedZone.store(true);
}
void LocalTimeZone::UseSystemZone() { gFixedZone.store(false); }
bool LocalTimeZone::hasFixedOffset() { return gFixedZone.load(); }

}  // namespace engine
