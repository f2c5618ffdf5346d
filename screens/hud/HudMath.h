#pragma once
// Small figures the head-up display's panels share.
#include <cmath>
#include <string>

#include "core/utils/NumberExtensions.h"

namespace hud {

// A bar's fill: part / whole, and 0 where the whole is 0 or less (nothing to fill yet).
inline float Fill(float part, float whole) { return whole > 0.0f ? part / whole : 0.0f; }

// A cool-down shown with one decimal; halves go to the even digit (0.25 shows 0.2).
inline float RoundToTenth(float value) {
    return static_cast<float>(std::nearbyint(static_cast<double>(value) * 10.0) / 10.0);
}

// The hero's health as a person reads it: healing and damage leave long fractions behind
// (101.45000052452087), so it is shown to one decimal (halves to the even digit).
inline std::string HealthText(double health) {
    return NumberExtensions::DefaultText(std::nearbyint(health * 10.0) / 10.0);
}

}  // namespace hud
