#pragma once
// Measures the most heap memory a piece of code holds at once: the peak, over the meter's
// lifetime, of the bytes allocated minus the bytes freed since it started. It needs the address
// sanitizer's allocator hooks; elsewhere Supported() is false and the peak stays 0.
#include <cstddef>

namespace engine::testing {

class HeapPeak {
public:
    HeapPeak();
    ~HeapPeak();
    HeapPeak(const HeapPeak&) = delete;
    HeapPeak& operator=(const HeapPeak&) = delete;

    // The peak so far, in bytes.
    std::size_t bytes() const;

    static bool Supported();
};

}  // namespace engine::testing
