#pragma once
// Colour values: four float channels in [0, 1] (white unless set), and four 8-bit channels.
#include <cstdint>

namespace engine {

struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;
    bool operator==(const Color&) const = default;
};

struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;
    bool operator==(const Color32&) const = default;
};

}  // namespace engine
