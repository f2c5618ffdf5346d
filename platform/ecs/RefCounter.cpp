/*
 * Backs the inline Retain and Release of the owner-tracking counter with their rarer paths:
 * growing a full array, releasing an owner that was not the last, and throwing. The plain counter
 * and both factories follow. Both counters refer to their entity for the exception text, so it
 * must still exist when they throw.
 */
#include "platform/ecs/RefCounter.h"

#include <algorithm>

#include "platform/ecs/EcsErrors.h"
#include "platform/ecs/Entity.h"

namespace ecs {

void OwnerTrackingRefCounter::ThrowAlreadyRetained(const void* owner) const {
    throw EntityIsAlreadyRetainedByOwnerException(entity_.ToString(), owner);
}

void OwnerTrackingRefCounter::ThrowNotRetained(const void* owner) const {
    throw EntityIsNotRetainedByOwnerException(entity_.ToString(), owner);
}

bool OwnerTrackingRefCounter::IsRetainedBy(const void* owner) const {
    return std::find(data_, data_ + size_, owner) != data_ + size_;
}

const std::vector<const void*>& OwnerTrackingRefCounter::owners() const {
    static std::vector<const void*> copy;  // one for all counters: it costs no entity any memory
    copy.assign(data_, data_ + size_);
    return copy;
}

// Doubles the room, 3 to 6 to 12; the inline array is part of the counter and must not be deleted.
void OwnerTrackingRefCounter::Grow() {
    const std::uint32_t capacity = capacity_ * 2;
    auto* grown = new const void*[capacity];
    std::copy(data_, data_ + size_, grown);
    if (data_ != inline_) delete[] data_;
    data_ = grown;
    capacity_ = capacity;
}

// Closes the gap so that retain order survives: releasing A from {A, B, C} leaves {B, C}. With no
// owners the loop is skipped and it throws.
void OwnerTrackingRefCounter::ReleaseInner(const void* owner) {
    for (std::uint32_t i = size_; i-- > 0;) {
        if (data_[i] == owner) {
            std::copy(data_ + i + 1, data_ + size_, data_ + i);
            --size_;
            return;
        }
    }
    ThrowNotRetained(owner);
}

void CountingRefCounter::Retain(const void*) { ++count_; }

void CountingRefCounter::Release(const void* owner) {
    if (count_ == 0) throw EntityIsNotRetainedByOwnerException(entity_.ToString(), owner);
    --count_;
}

EntityRefCounterFactory OwnerTrackingRefCounterFactory() {
    return [](const Entity& e) { return std::make_unique<OwnerTrackingRefCounter>(e); };
}

EntityRefCounterFactory CountingRefCounterFactory() {
    return [](const Entity& e) { return std::make_unique<CountingRefCounter>(e); };
}

}  // namespace ecs
