/*
 * Converts colours to and from hex text, two digits per channel in the order red, green, blue,
 * alpha. Writing gives eight upper-case digits; reading takes either case and throws
 * ColorFormatException on bad input.
 */
#include "core/utils/ColorUtils.h"

#include <fmt/format.h>

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The caller ensures that position + 1 is inside the text. "1F" gives 1 * 16 + 15 = 31.
int ByteAt(std::string_view hex, std::size_t position) {
    const int high = HexDigit(hex[position]);
    const int low = HexDigit(hex[position + 1]);
    if (high < 0 || low < 0)
        throw ColorFormatException(fmt::format("\"{}\" is not a hex colour: \"{}\" at {} is not a hex byte", hex,
                                               hex.substr(position, 2), position));
    return high * 16 + low;
}

}  // namespace

std::string ColorUtils::ColorToHex(engine::Color32 color) {
    return fmt::format("{:02X}{:02X}{:02X}{:02X}", color.r, color.g, color.b, color.a);
}

engine::Color ColorUtils::HexToColor(std::string_view hex) {
    if (hex.size() < 6)
        throw ColorFormatException(fmt::format("\"{}\" is not a hex colour: it needs at least six characters", hex));
    // Alpha is read only at exactly eight characters; any other length from six up is opaque and
    // its extra characters are ignored. A leading "#" is not skipped, so "#FF0000" throws at
    // position 0.
    const int alpha = hex.size() == 8 ? ByteAt(hex, 6) : 255;
    return engine::Color{ByteAt(hex, 0) / 255.0f, ByteAt(hex, 2) / 255.0f, ByteAt(hex, 4) / 255.0f, alpha / 255.0f};
}
