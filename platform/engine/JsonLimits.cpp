/*
 * Two checks on JSON input: a bracket count over the raw text that needs no parser, and a
 * range-checked narrowing of doubles to floats.
 */
#include "platform/engine/JsonLimits.h"

#include <cfloat>
#include <cmath>

namespace engine {

namespace {
// Doubles below this magnitude round to the largest float; at or above it they round to infinity.
constexpr double FLOAT_ROUNDING_LIMIT = 340282356779733661637539395458142568448.0;  // 2^128 - 2^103
}  // namespace

bool JsonNestingWithin(std::string_view text, int maxDepth) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Skips the escaped character, so \" does not end the string.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth) return false;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return true;
}

std::optional<float> JsonNumberAsFloat(double value) {
    if (!std::isfinite(value) || std::fabs(value) >= FLOAT_ROUNDING_LIMIT) return std::nullopt;
    // Such values still round to the largest float, so they are clamped instead of cast:
    // 3.4028235e38 gives FLT_MAX, while 3.4028236e38 was already refused above.
    if (std::fabs(value) > FLT_MAX) return value < 0 ? -FLT_MAX : FLT_MAX;
    return static_cast<float>(value);
}

}  // namespace engine
