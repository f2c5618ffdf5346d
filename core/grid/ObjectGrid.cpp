#include "core/grid/ObjectGrid.h"

#include <array>
#include <cstdint>
#include <random>

std::string grid_detail::NewListenerId() {
    // Seeded once from the system's entropy; ids need only be unique per grid.
    static std::mt19937_64 generator = [] {
        std::random_device source;
        std::seed_seq seed{source(), source(), source(), source()};
        return std::mt19937_64(seed);
    }();
    const std::array<uint64_t, 2> words{generator(), generator()};
    static constexpr char HEX[] = "0123456789abcdef";
    std::string text;
    text.reserve(36);
    for (int digit = 0; digit < 32; ++digit) {
        if (digit == 8 || digit == 12 || digit == 16 || digit == 20) text += '-';
        const uint64_t word = words[static_cast<std::size_t>(digit / 16)];
        text += HEX[(word >> (60 - 4 * (digit % 16))) & 0xF];
    }
    return text;
}
