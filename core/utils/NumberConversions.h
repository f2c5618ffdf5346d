#pragma once
// A double truncated toward zero to a 32-bit integer without undefined behaviour: not a number
// gives 0 and values beyond the range clamp to its ends. In-range values truncate as a cast does.
#include <cmath>
#include <cstdint>
#include <limits>

inline int32_t SaturatingInt32(double value) {
    if (std::isnan(value)) return 0;
    if (value <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
    if (value >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(value);
}
