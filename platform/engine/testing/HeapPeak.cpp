#include "platform/engine/testing/HeapPeak.h"

#include <algorithm>
#include <atomic>
#include <cstdint>

#if defined(__SANITIZE_ADDRESS__)
#define HEAP_PEAK_SUPPORTED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define HEAP_PEAK_SUPPORTED 1
#endif
#endif

#ifdef HEAP_PEAK_SUPPORTED
// The sanitizer runtime's allocator interface (its header does not ship with every compiler).
extern "C" {
int __sanitizer_install_malloc_and_free_hooks(void (*allocateHook)(const volatile void*, std::size_t),
                                              void (*freeHook)(const volatile void*));
std::size_t __sanitizer_get_allocated_size(const volatile void* block);
}
#endif

namespace engine::testing {

namespace {

// One meter at a time; the hooks stay installed once installed and count only while it runs.
std::atomic<bool> running{false};
std::atomic<std::int64_t> inUse{0};
std::atomic<std::int64_t> peak{0};

#ifdef HEAP_PEAK_SUPPORTED
void OnAllocate(const volatile void*, std::size_t size) {
    if (!running.load(std::memory_order_relaxed)) return;
    const std::int64_t now = inUse.fetch_add(static_cast<std::int64_t>(size)) + static_cast<std::int64_t>(size);
    std::int64_t seen = peak.load();
    while (now > seen && !peak.compare_exchange_weak(seen, now)) {}
}

// Called before the block is released, so its size can still be asked for.
void OnFree(const volatile void* block) {
    if (!running.load(std::memory_order_relaxed) || block == nullptr) return;
    inUse.fetch_sub(static_cast<std::int64_t>(__sanitizer_get_allocated_size(block)));
}
#endif

}  // namespace

HeapPeak::HeapPeak() {
#ifdef HEAP_PEAK_SUPPORTED
    static const bool installed = __sanitizer_install_malloc_and_free_hooks(OnAllocate, OnFree) != 0;
    (void)installed;
#endif
    inUse = 0;
    peak = 0;
    running = true;
}

HeapPeak::~HeapPeak() { running = false; }

std::size_t HeapPeak::bytes() const { return static_cast<std::size_t>(std::max<std::int64_t>(peak.load(), 0)); }

bool HeapPeak::Supported() {
#ifdef HEAP_PEAK_SUPPORTED
    return true;
#else
    return false;
#endif
}

}  // namespace engine::testing
