#pragma once
// Reference counters of entities. An entity object goes back to its context for reuse only when
// its count drops to 0; every holder (context, group, collector, reactive batch, entity index)
// retains it under its own address as owner.
#include <cstddef>
#include <cstdint>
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
// The first few owners are kept inside the counter, so retaining and releasing allocate nothing.
class OwnerTrackingRefCounter final : public IEntityRefCounter {
public:
    explicit OwnerTrackingRefCounter(const Entity& entity) : entity_(entity) {}
    ~OwnerTrackingRefCounter() override {
        if (data_ != inline_) delete[] data_;
    }
    OwnerTrackingRefCounter(const OwnerTrackingRefCounter&) = delete;
    OwnerTrackingRefCounter& operator=(const OwnerTrackingRefCounter&) = delete;

    void Retain(const void* owner) override {
        for (std::uint32_t i = 0; i < size_; ++i)
            if (data_[i] == owner) [[unlikely]]
                ThrowAlreadyRetained(owner);
        if (size_ == capacity_) [[unlikely]]
            Grow();
        data_[size_++] = owner;
    }
    void Release(const void* owner) override {
        // Recent owners (groups, batches) usually leave first, so search from the back.
        if (size_ != 0 && data_[size_ - 1] == owner) [[likely]] {
            --size_;
            return;
        }
        ReleaseInner(owner);
    }
    int retainCount() const override { return static_cast<int>(size_); }
    bool IsRetainedBy(const void* owner) const override;
    // The owners in retain order: a copy made at the call, valid until the next call of owners()
    // on any counter (main thread only, as the whole framework).
    const std::vector<const void*>& owners() const;

private:
    friend class Entity;

    // Retain by an owner that knows it does not hold the entity (a group or collector whose list
    // did not have it): no search for a second retain.
    void RetainNew(const void* owner) {
        if (size_ == capacity_) [[unlikely]]
            Grow();
        data_[size_++] = owner;
    }

    static constexpr std::uint32_t INLINE_OWNERS = 3;

    void Grow();
    void ReleaseInner(const void* owner);
    [[noreturn, gnu::cold]] void ThrowAlreadyRetained(const void* owner) const;
    [[noreturn, gnu::cold]] void ThrowNotRetained(const void* owner) const;

    const Entity& entity_;
    const void** data_ = inline_;  // inline_ or a heap array of capacity_ owners
    std::uint32_t size_ = 0;
    std::uint32_t capacity_ = INLINE_OWNERS;
    const void* inline_[INLINE_OWNERS] = {};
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
