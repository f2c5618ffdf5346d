/*
 * Draws two 64-bit words from a per-thread generator, stamps the version and variant bits into
 * their sixteen bytes and writes these as hex.
 */
#include "core/utils/Guid.h"

#include <array>
#include <cstdint>
#include <random>

std::string Guid::NewV4() {
    thread_local std::mt19937_64 generator = [] {
        std::random_device source;
        std::seed_seq seed{source(), source(), source(), source()};
        return std::mt19937_64(seed);
    }();
    std::array<std::uint8_t, 16> bytes{};
    for (std::size_t half = 0; half < 2; ++half) {
        const std::uint64_t word = generator();
        // Highest byte first: b = 0 shifts by 56, b = 7 by 0.
        for (std::size_t b = 0; b < 8; ++b) bytes[half * 8 + b] = static_cast<std::uint8_t>(word >> (56 - 8 * b));
    }
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4
    // The top two bits become 10, so the fourth group starts with 8, 9, a or b.
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);  // variant 1
    static constexpr char HEX[] = "0123456789abcdef";
    std::string text;
    text.reserve(36);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
        text += HEX[bytes[i] >> 4];
        text += HEX[bytes[i] & 0x0F];
    }
    return text;
}
