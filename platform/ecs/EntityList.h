#pragma once
// Framework internals: an insertion-ordered list of entities with O(1) add, remove and contains.
// Positions are indexed by the entity object's slot number (a dense array, no hashing). Removal
// leaves a hole that iteration skips; holes are squeezed out only when no iterator is alive, so
// removing during a loop is safe, and entities added during a loop are visited by it. Holes at
// the front (first in, first out, as when everything is destroyed in creation order) cost
// nothing: the list starts past them and squeezes them out only when it would otherwise grow.
// A list may carry a fixed number of component handles per entry (a group's instances of its
// all-of components), kept beside the entries and moved with them; a hole's handles are null.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <limits>
#include <memory>
#include <vector>

#include "platform/ecs/Entity.h"

namespace ecs::detail {

template <class TEntity>
class EntityList {
public:
    static constexpr std::uint32_t NONE = std::numeric_limits<std::uint32_t>::max();

    explicit EntityList(std::size_t handleCount = 0) : handleCount_(handleCount) {}

    class Iterator {
    public:
        using value_type = TEntity*;
        using difference_type = std::ptrdiff_t;

        Iterator() = default;
        Iterator(EntityList* list, std::size_t pos) : list_(list), pos_(pos) {
            ++list_->iterators_;
            Skip();
        }
        Iterator(const Iterator& o) : list_(o.list_), pos_(o.pos_) {
            if (list_) ++list_->iterators_;
        }
        Iterator& operator=(const Iterator& o) {
            if (this != &o) {
                if (o.list_) ++o.list_->iterators_;
                if (list_) --list_->iterators_;
                list_ = o.list_;
                pos_ = o.pos_;
            }
            return *this;
        }
        ~Iterator() {
            if (list_) --list_->iterators_;
        }

        TEntity* operator*() const { return list_->items_[pos_]; }
        Iterator& operator++() {
            ++pos_;
            Skip();
            return *this;
        }
        void operator++(int) { ++*this; }
        bool operator==(std::default_sentinel_t) const { return list_ == nullptr || pos_ >= list_->items_.size(); }

    private:
        // Holes appear only when entities leave during a loop, so the test rarely loops.
        void Skip() {
            const auto& items = list_->items_;
            while (pos_ < items.size() && items[pos_] == nullptr) [[unlikely]]++ pos_;
        }
        EntityList* list_ = nullptr;
        std::size_t pos_ = 0;
    };

    bool Contains(const Entity& e) const {
        const std::uint32_t s = e.slotIndex();
        return s < positions_.size() && positions_[s] != NONE;
    }

    [[gnu::always_inline]] bool Add(TEntity* e) {
        const std::uint32_t s = e->slotIndex();
        if (s >= positions_.size()) [[unlikely]]
            GrowPositions(s);
        std::uint32_t& position = positions_[s];
        if (position != NONE) return false;
        if (items_.size() == items_.capacity()) [[unlikely]]
            MakeRoom();
        position = static_cast<std::uint32_t>(items_.size());
        items_.push_back(e);
        if (handleCount_ != 0) {
            if (items_.size() > handlesCapacity_) [[unlikely]]
                GrowHandles();
            IComponent** row = HandlesAt(position);
            for (std::size_t h = 0; h < handleCount_; ++h) row[h] = nullptr;
        }
        ++live_;
        return true;
    }

    // The position of a listed entity, NONE when it is not listed.
    std::uint32_t PositionOf(const Entity& e) const {
        const std::uint32_t s = e.slotIndex();
        return s < positions_.size() ? positions_[s] : NONE;
    }
    IComponent** HandlesAt(std::size_t position) { return handles_.get() + position * handleCount_; }

    // The handles of a listed entity (handleCount() of them).
    IComponent** HandlesOf(const Entity& e) { return HandlesAt(positions_[e.slotIndex()]); }
    std::size_t handleCount() const { return handleCount_; }

    bool Remove(const Entity& e) {
        const std::uint32_t s = e.slotIndex();
        if (s >= positions_.size() || positions_[s] == NONE) return false;
        const std::uint32_t p = positions_[s];
        items_[p] = nullptr;
        for (std::size_t h = 0; h < handleCount_; ++h) HandlesAt(p)[h] = nullptr;
        positions_[s] = NONE;
        --live_;
        if (live_ == 0) {
            if (iterators_ == 0) {
                items_.clear();  // every position is already cleared
                head_ = 0;
            } else {
                head_ = items_.size();
            }
        } else if (p == head_) {
            while (items_[head_] == nullptr) ++head_;  // a live item follows
        } else if (iterators_ == 0) {
            const std::size_t inner = items_.size() - head_ - live_;
            if (inner > live_ && inner >= 32) Compact();
        }
        return true;
    }

    void Clear() {
        for (std::size_t i = head_; i < items_.size(); ++i)
            if (TEntity* e = items_[i]) positions_[e->slotIndex()] = NONE;
        if (iterators_ == 0) {
            items_.clear();
            head_ = 0;
        } else {
            std::fill(items_.begin(), items_.end(), nullptr);
            ClearHandles();
            head_ = items_.size();
        }
        live_ = 0;
    }

    // Empties the list into `out` (cleared first), in order; no copy when no iterator is alive.
    void TakeAll(std::vector<TEntity*>& out) {
        out.clear();
        if (iterators_ == 0) {
            out.swap(items_);
            std::erase(out, nullptr);
            head_ = 0;
        } else {
            CopyTo(out);
            std::fill(items_.begin(), items_.end(), nullptr);
            ClearHandles();
            head_ = items_.size();
        }
        for (TEntity* e : out) positions_[e->slotIndex()] = NONE;
        live_ = 0;
    }

    // Empties the list and calls f(entity) for each entity it held, in order, touching each
    // entity once. `buffer` is scratch storage that the list swaps with its own. When f throws,
    // the list is still empty and the exception follows.
    template <class F>
    void TakeEach(std::vector<TEntity*>& buffer, F&& f) {
        if (iterators_ != 0) {
            TakeAll(buffer);
            struct Cleared {
                std::vector<TEntity*>& b;
                ~Cleared() { b.clear(); }
            } cleared{buffer};
            for (TEntity* e : buffer) f(*e);
            return;
        }
        buffer.clear();
        buffer.swap(items_);
        const std::size_t from = head_;
        head_ = 0;
        live_ = 0;
        std::size_t i = from;
        try {
            for (; i < buffer.size(); ++i) {
                TEntity* e = buffer[i];
                if (e == nullptr) continue;
                positions_[e->slotIndex()] = NONE;
                f(*e);
            }
        } catch (...) {
            for (++i; i < buffer.size(); ++i)
                if (TEntity* e = buffer[i]) positions_[e->slotIndex()] = NONE;
            buffer.clear();
            throw;
        }
        buffer.clear();
        if (items_.empty()) items_.swap(buffer);  // keep the storage for the next gathering
    }

    // Squeezes out holes unless an iterator is alive.
    [[gnu::noinline]] void Compact() {
        if (iterators_ != 0 || items_.size() == live_) return;
        std::size_t w = 0;
        for (std::size_t r = head_; r < items_.size(); ++r) {
            TEntity* e = items_[r];
            if (e == nullptr) continue;
            items_[w] = e;
            for (std::size_t h = 0; h < handleCount_; ++h) HandlesAt(w)[h] = HandlesAt(r)[h];
            positions_[e->slotIndex()] = static_cast<std::uint32_t>(w);
            ++w;
        }
        items_.resize(w);
        head_ = 0;
    }

    std::size_t size() const { return live_; }
    bool empty() const { return live_ == 0; }

    Iterator begin() {
        if (items_.size() - head_ != live_) Compact();  // holes between live items
        return Iterator(this, head_);
    }
    std::default_sentinel_t end() const { return {}; }

    TEntity* First() const {
        for (std::size_t i = head_; i < items_.size(); ++i)
            if (items_[i]) return items_[i];
        return nullptr;
    }

    // Appends the entities in order to `out`.
    void CopyTo(std::vector<TEntity*>& out) const {
        out.reserve(out.size() + live_);
        for (std::size_t i = head_; i < items_.size(); ++i)
            if (TEntity* e = items_[i]) out.push_back(e);
    }

    // Raw slots (holes are nullptr), for loops that must not keep an iterator.
    const std::vector<TEntity*>& raw() const { return items_; }

    // Calls f(entity, handles) for each entity, in order, with the same guarantees as the
    // iterator: entities that leave meanwhile and are not yet reached are skipped, joiners are
    // visited. The list is compacted first when it has inner holes.
    template <class F>
    void ForEach(F&& f) {
        if (items_.size() - head_ != live_) Compact();
        ++iterators_;
        struct Done {
            int& n;
            ~Done() { --n; }
        } done{iterators_};
        for (std::size_t p = head_; p < items_.size(); ++p) {
            TEntity* e = items_[p];
            if (e == nullptr) [[unlikely]]
                continue;
            f(*e, HandlesAt(p));
        }
    }
    // Calls f(handles) for each entry whose handle `key` is set (every entry but the holes),
    // in order, with the guarantees of ForEach; for loops that do not need the entity.
    template <class F>
    void ForEachHandles(std::size_t key, F&& f) {
        if (items_.size() - head_ != live_) Compact();
        ++iterators_;
        struct Done {
            int& n;
            ~Done() { --n; }
        } done{iterators_};
        for (std::size_t p = head_; p < items_.size(); ++p) {
            IComponent* const* h = HandlesAt(p);
            if (h[key] == nullptr) [[unlikely]]
                continue;
            f(h);
        }
    }

private:
    [[gnu::noinline]] void GrowHandles() {
        const std::size_t capacity = std::max(items_.capacity(), items_.size());
        auto grown = std::make_unique<IComponent*[]>(capacity * handleCount_);
        const std::size_t rows = std::min(handlesCapacity_, items_.size());
        std::copy(handles_.get(), handles_.get() + rows * handleCount_, grown.get());
        handles_ = std::move(grown);
        handlesCapacity_ = capacity;
    }
    void ClearHandles() {
        if (handleCount_ != 0) std::fill(handles_.get(), handles_.get() + items_.size() * handleCount_, nullptr);
    }
    [[gnu::noinline]] void GrowPositions(std::uint32_t s) {
        positions_.resize(std::max<std::size_t>(static_cast<std::size_t>(s) + 1, positions_.size() * 2), NONE);
    }
    // Full and at least half holes: squeeze instead of growing.
    [[gnu::noinline]] void MakeRoom() {
        if (items_.size() - live_ >= live_ && items_.size() != live_ && iterators_ == 0) Compact();
    }

    std::vector<TEntity*> items_;
    // handleCount_ per entry of items_, room for handlesCapacity_ entries; the rows past
    // items_.size() are unused.
    std::unique_ptr<IComponent*[]> handles_;
    std::size_t handlesCapacity_ = 0;
    std::size_t handleCount_ = 0;
    std::vector<std::uint32_t> positions_;
    std::size_t head_ = 0;  // items_[0, head_) are all holes
    std::size_t live_ = 0;
    int iterators_ = 0;
};

}  // namespace ecs::detail
