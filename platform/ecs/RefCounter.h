#pragma once
// Reference counters of entities. An entity object goes back to its context for reuse only when
// its count drops to 0; every holder (context, group, collector, reactive batch, entity index)
// retains it under its own address as owner.
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace ecs {

class Entity;

class IEntityRefCounter {
public:
    virtual ~IEntityRefCounter() = default;
    virtual void Retain(const void* owner) = 0;
    virtual void Release(const void* owner) = 0;
    virtual int retainCount() const = 0;
    // Whether `owner` holds the entity; a counter that does not track owners answers count > 0.
    virtual bool IsRetainedBy(const void* owner) const = 0;
};

// Tracks who retains the entity: a second retain by the same owner throws
// EntityIsAlreadyRetainedByOwnerException, a release by a non-owner
// EntityIsNotRetainedByOwnerException; both name the entity and leave the count unchanged.
class OwnerTrackingRefCounter final : public IEntityRefCounter {
public:
    explicit OwnerTrackingRefCounter(const Entity& entity) : entity_(entity) {}
    void Retain(const void* owner) override {
        for (const void* o : owners_)
            if (o == owner) [[unlikely]]
                ThrowAlreadyRetained(owner);
        owners_.push_back(owner);
    }
    void Release(const void* owner) override {
        // Recent owners (groups, batches) usually leave first, so search from the back.
        if (!owners_.empty() && owners_.back() == owner) [[likely]] {
            owners_.pop_back();
            return;
        }
        for (std::size_t i = owners_.size(); i-- > 0;) {
            if (owners_[i] == owner) {
                owners_.erase(owners_.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
        }
        ThrowNotRetained(owner);
    }
    int retainCount() const override { return static_cast<int>(owners_.size()); }
    bool IsRetainedBy(const void* owner) const override;
    const std::vector<const void*>& owners() const { return owners_; }

private:
    [[noreturn, gnu::cold]] void ThrowAlreadyRetained(const void* owner) const;
    [[noreturn, gnu::cold]] void ThrowNotRetained(const void* owner) const;

    const Entity& entity_;
    std::vector<const void*> owners_;  // few owners per entity: a flat list beats a hash set
};

// Counts only. A release at count 0 still throws EntityIsNotRetainedByOwnerException.
class CountingRefCounter final : public IEntityRefCounter {
public:
    explicit CountingRefCounter(const Entity& entity) : entity_(entity) {}
    void Retain(const void* owner) override;
    void Release(const void* owner) override;
    int retainCount() const override { return count_; }
    bool IsRetainedBy(const void*) const override { return count_ > 0; }

private:
    const Entity& entity_;
    int count_ = 0;
};

// Gives each new entity object its counter (called once per entity object, not per reuse).
using EntityRefCounterFactory = std::function<std::unique_ptr<IEntityRefCounter>(const Entity&)>;

EntityRefCounterFactory OwnerTrackingRefCounterFactory();
EntityRefCounterFactory CountingRefCounterFactory();

}  // namespace ecs
