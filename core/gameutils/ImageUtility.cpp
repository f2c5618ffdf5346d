/*
 * Turns hexadecimal colour texts into colours and applies them to a UI image. SetColor parses
 * through HexToColor, which reads each channel as a pair of digits. A bad digit travels up as an
 * exception: SetColor catches and logs it, while a direct caller of HexToColor has to handle it.
 */
#include "core/gameutils/ImageUtility.h"

#include <cstdint>
#include <string>

#include <fmt/format.h>

#include "core/gameutils/GameUtilsErrors.h"
#include "core/logging/Dbg.h"

namespace {

constexpr engine::Color32 MAGENTA{255, 0, 255, 255};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Needs at + 1 to lie inside `text`, which HexToColor's length tests ensure. "7F" gives 7 * 16 +
// 15 = 127.
uint8_t HexByte(const std::string& text, std::size_t at) {
    const int high = HexDigit(text[at]);
    const int low = HexDigit(text[at + 1]);
    if (high < 0 || low < 0) throw HexColorFormatException(fmt::format("\"{}\" is not a hexadecimal colour", text));
    return static_cast<uint8_t>(high * 16 + low);
}

}  // namespace

void ImageUtility::Awake() {
    if (!image) image = GetBehaviour<engine::Image>();
}

engine::Color32 ImageUtility::HexToColor(std::string_view hex) {
    std::string cleaned;
    for (char c : hex)
        if (c != '#') cleaned.push_back(c);
    // The length is tested after cleaning, so "#FFFFF" cannot read past its end.
    if (cleaned.size() < 6) return MAGENTA;
    const uint8_t alpha = cleaned.size() == 8 ? HexByte(cleaned, 6) : uint8_t{255};
    return {HexByte(cleaned, 0), HexByte(cleaned, 2), HexByte(cleaned, 4), alpha};
}

void ImageUtility::SetColor(std::string_view hex) {
    if (!image) {
        Dbg::LogError<ImageUtility>("SetColor: there is no image to colour");
        return;
    }
    try {
        // The whole text is parsed before the image is touched, so a throw leaves the old colour
        // in place.
        const engine::Color32 c = HexToColor(hex);
        image->color = engine::Color{c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
    } catch (const HexColorFormatException& e) {
        Dbg::LogError<ImageUtility>(e.what());
    }
}

void ImageUtility::ClearMaterial() {
    if (image) image->material.clear();
}
