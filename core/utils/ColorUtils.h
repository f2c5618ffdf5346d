#pragma once
// Colours to and from hexadecimal text ("FF8000FF": red, green, blue, alpha).
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/utils/UtilsErrors.h"
#include "platform/engine/Color.h"

class ColorUtils {
public:
    // The four channels as two upper-case hex digits each, without "#".
    static std::string ColorToHex(engine::Color32 color);
    // Red, green and blue from the hex bytes at 0, 2 and 4; alpha from 6 when the text has exactly
    // eight characters, else opaque. Each channel is the byte / 255. A leading "#" is not accepted.
    // Throws ColorFormatException for text that does not read so.
    static engine::Color HexToColor(std::string_view hex);
};
