#include "platform/ecs/RefCounter.h"

#include <algorithm>

#include "platform/ecs/Entity.h"
#include "platform/ecs/Exceptions.h"

namespace ecs {

void OwnerTrackingRefCounter::ThrowAlreadyRetained(const void* owner) const {
    throw EntityIsAlreadyRetainedByOwnerException(entity_.ToString(), owner);
}

void OwnerTrackingRefCounter::ThrowNotRetained(const void* owner) const {
    throw EntityIsNotRetainedByOwnerException(entity_.ToString(), owner);
}

bool OwnerTrackingRefCounter::IsRetainedBy(const void* owner) const {
    return std::find(owners_.begin(), owners_.end(), owner) != owners_.end();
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
