#include "core/constants/Constants.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/engine/Screen.h"

const std::vector<int>& Constants::Analytics::LEVEL_COMPLETED_EVENT_LIST() {
    static const std::vector<int> levels{2, 5, 10, 20, 50, 100, 150, 200, 300, 400, 500, 600, 700, 800, 900, 1000};
    return levels;
}

float Constants::Input::DRAG_THRESHOLD_SQR() {
    const float d = engine::Screen::dpi();
    const float v = d == 0.0f ? 32.0f : d / 100.0f * 20.0f;
    // Halves go to the even neighbour (the default rounding mode). A density no real screen has
    // (non-finite, or past the int range) saturates instead of overflowing.
    const float rounded = std::nearbyint(v);
    std::int64_t r = 0;
    if (std::isnan(rounded))
        r = 0;
    else if (rounded >= static_cast<float>(std::numeric_limits<std::int32_t>::max()))
        r = std::numeric_limits<std::int32_t>::max();
    else if (rounded <= static_cast<float>(std::numeric_limits<std::int32_t>::min()))
        r = std::numeric_limits<std::int32_t>::min();
    else
        r = static_cast<std::int32_t>(rounded);
    return static_cast<float>(r * r);
}

float Constants::Input::GetScreenDpi() {
    const float d = engine::Screen::dpi();
    return d == 0.0f ? 160.0f : d;
}
