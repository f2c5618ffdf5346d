#pragma once
// Framework internals: where a context keeps its component instances. Per component index,
// instances are made in place in chunks that never move (an instance keeps its address for the
// context's life, as pooling hands the very instance to the next add or replace), and a column
// maps an entity object's slot number to the instance it holds at that index.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/ecs/Component.h"

namespace ecs::detail {

// The chunks of one component index. Every place below `used_` holds a live instance until the
// chunks are destroyed; instances made here are never freed one by one.
class InstanceChunks {
public:
    InstanceChunks() = default;
    InstanceChunks(InstanceChunks&& other) noexcept { Swap(other); }
    InstanceChunks& operator=(InstanceChunks&& other) noexcept {
        InstanceChunks gone(std::move(other));
        Swap(gone);
        return *this;
    }
    InstanceChunks(const InstanceChunks&) = delete;
    InstanceChunks& operator=(const InstanceChunks&) = delete;
    ~InstanceChunks() { DestroyAll(); }

    // A new instance of T made with its constructor without arguments, in the next free place.
    // T is the index's class (the caller has checked it).
    template <class T>
    T* Make() {
        if (!recycled_.empty()) [[unlikely]] {
            if constexpr (std::is_move_assignable_v<T>) return Reset<T>();
        }
        if (size_ == 0) [[unlikely]]
            Adopt<T>();
        if (used_ == capacity_) [[unlikely]]
            AddChunk();
        T* made = ::new (static_cast<void*>(chunks_.back().get() + used_ * size_)) T();
        ++used_;
        return made;
    }

    // Whether `instance` lies in one of the chunks.
    bool Owns(const IComponent* instance) const {
        const auto* p = reinterpret_cast<const std::byte*>(instance);
        for (std::size_t i = 0; i < chunks_.size(); ++i) {
            const std::byte* begin = chunks_[i].get();
            if (p >= begin && p < begin + ChunkCapacity(i) * size_) return true;
        }
        return false;
    }

    // An instance of these chunks that nothing holds any more (a failed add discarded it): a
    // later Make gives its place again, as a fresh instance.
    void Recycle(IComponent* instance) { recycled_.push_back(instance); }

    // The address ranges of the chunks, for a quick ownership test over many instances.
    void AppendRanges(std::vector<std::pair<const std::byte*, const std::byte*>>& out) const {
        for (std::size_t i = 0; i < chunks_.size(); ++i) {
            const std::byte* begin = chunks_[i].get();
            out.emplace_back(begin, begin + ChunkCapacity(i) * size_);
        }
    }

private:
    struct FreeBytes {
        std::size_t align;
        void operator()(std::byte* p) const { ::operator delete(p, std::align_val_t(align)); }
    };
    using Chunk = std::unique_ptr<std::byte, FreeBytes>;
    // Chunks grow from 8 instances up to about 64 KB each.
    static constexpr std::size_t FIRST_CHUNK = 8;
    static constexpr std::size_t MAX_CHUNK_BYTES = 64 * 1024;

    template <class T>
    void Adopt() {
        static_assert(std::is_base_of_v<IComponent, T>);
        size_ = sizeof(T);
        align_ = alignof(T);
        destroy_ = [](std::byte* p) { std::launder(reinterpret_cast<T*>(p))->~T(); };
    }

    template <class T>
    [[gnu::noinline]] T* Reset() {
        T* instance = static_cast<T*>(recycled_.back());
        *instance = T();
        recycled_.pop_back();
        return instance;
    }

    std::size_t ChunkCapacity(std::size_t i) const {
        const std::size_t largest = std::max<std::size_t>(FIRST_CHUNK, MAX_CHUNK_BYTES / size_);
        std::size_t c = FIRST_CHUNK;
        for (std::size_t k = 0; k < i && c < largest; ++k) c *= 2;
        return std::min(c, largest);
    }

    [[gnu::noinline]] void AddChunk() {
        const std::size_t capacity = ChunkCapacity(chunks_.size());
        chunks_.emplace_back(static_cast<std::byte*>(::operator new(capacity* size_, std::align_val_t(align_))),
                             FreeBytes{align_});
        capacity_ = capacity;
        used_ = 0;
    }

    void DestroyAll() {
        for (std::size_t i = 0; i < chunks_.size(); ++i) {
            const std::size_t live = i + 1 == chunks_.size() ? used_ : ChunkCapacity(i);
            for (std::size_t k = 0; k < live; ++k) destroy_(chunks_[i].get() + k * size_);
        }
        chunks_.clear();
        recycled_.clear();
        used_ = capacity_ = 0;
    }

    void Swap(InstanceChunks& o) noexcept {
        std::swap(chunks_, o.chunks_);
        std::swap(recycled_, o.recycled_);
        std::swap(size_, o.size_);
        std::swap(align_, o.align_);
        std::swap(used_, o.used_);
        std::swap(capacity_, o.capacity_);
        std::swap(destroy_, o.destroy_);
    }

    std::vector<Chunk> chunks_;
    std::vector<IComponent*> recycled_;
    std::size_t size_ = 0;
    std::size_t align_ = 0;
    std::size_t used_ = 0;  // places taken in the last chunk
    std::size_t capacity_ = 0;  // places of the last chunk
    void (*destroy_)(std::byte*) = nullptr;
};

// The instances that entity objects hold at one index, by slot number, in pages of 256 slots
// made on first use; a slot without the component holds nullptr.
class ComponentColumn {
public:
    static constexpr unsigned PAGE_BITS = 8;
    static constexpr std::uint32_t PAGE_SLOTS = 1u << PAGE_BITS;

    // The slot's entry, which must lie in a page made already (the slot holds the component).
    IComponent* Get(std::uint32_t slot) const { return pages_[slot >> PAGE_BITS][slot & (PAGE_SLOTS - 1)]; }
    IComponent*& At(std::uint32_t slot) { return pages_[slot >> PAGE_BITS][slot & (PAGE_SLOTS - 1)]; }
    // The slot's entry, its page made when missing.
    IComponent*& Ensure(std::uint32_t slot) {
        const std::size_t page = slot >> PAGE_BITS;
        if (page >= pages_.size() || !pages_[page]) [[unlikely]]
            MakePage(page);
        return At(slot);
    }

    // Calls f(slot, instance) for every slot that holds an instance.
    template <class F>
    void ForEachHeld(F&& f) const {
        for (std::size_t page = 0; page < pages_.size(); ++page) {
            if (!pages_[page]) continue;
            for (std::uint32_t i = 0; i < PAGE_SLOTS; ++i)
                if (IComponent* c = pages_[page][i]) f(static_cast<std::uint32_t>((page << PAGE_BITS) + i), c);
        }
    }

private:
    [[gnu::noinline]] void MakePage(std::size_t page) {
        if (page >= pages_.size()) pages_.resize(page + 1);
        pages_[page] = std::make_unique<IComponent*[]>(PAGE_SLOTS);  // value-initialised: all nullptr
    }

    std::vector<std::unique_ptr<IComponent*[]>> pages_;
};

}  // namespace ecs::detail
