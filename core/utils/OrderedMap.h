#pragma once
// A map that keeps its entries in insertion order, for values whose iteration order
// matters (weighted picks, per-currency reports, timers, saved JSON). Small maps scan their
// entries; from INDEX_FROM entries on, a hash index beside them finds a key in constant time, so
// building a map of n entries stays linear. Erasing keeps the order of the others (linear).
// Keys must not be changed through an iterator.
#include <algorithm>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <stdexcept>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

template <class K, class V>
class OrderedMap {
public:
    using key_type = K;
    using mapped_type = V;
    using value_type = std::pair<K, V>;
    using size_type = std::size_t;
    using iterator = typename std::vector<value_type>::iterator;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    // Maps with fewer entries keep no index.
    static constexpr size_type INDEX_FROM = 16;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<value_type> entries) {
        for (const auto& e : entries) insert_or_assign(e.first, e.second);
    }

    iterator begin() { return entries_.begin(); }
    iterator end() { return entries_.end(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }
    size_type size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    void clear() {
        index_.clear();
        entries_.clear();
    }

    iterator find(const K& key) { return begin() + static_cast<std::ptrdiff_t>(Position(key)); }
    const_iterator find(const K& key) const { return begin() + static_cast<std::ptrdiff_t>(Position(key)); }
    bool contains(const K& key) const { return Position(key) != entries_.size(); }
    size_type count(const K& key) const { return contains(key) ? 1 : 0; }

    V& at(const K& key) {
        auto it = find(key);
        if (it == end()) throw std::out_of_range("OrderedMap::at: no entry for the key");
        return it->second;
    }
    const V& at(const K& key) const {
        auto it = find(key);
        if (it == end()) throw std::out_of_range("OrderedMap::at: no entry for the key");
        return it->second;
    }

    // The entry of `key`, appended with a default value when absent.
    V& operator[](const K& key) {
        auto it = find(key);
        if (it != end()) return it->second;
        return Append(std::piecewise_construct, std::forward_as_tuple(key), std::forward_as_tuple())->second;
    }

    // Appends when `key` is absent; otherwise leaves the entry as it is. Returns the entry and
    // whether it was added.
    template <class... Args>
    std::pair<iterator, bool> emplace(K key, Args&&... args) {
        auto it = find(key);
        if (it != end()) return {it, false};
        return {Append(std::piecewise_construct, std::forward_as_tuple(std::move(key)),
                       std::forward_as_tuple(std::forward<Args>(args)...)),
                true};
    }

    // Replaces the value of an existing entry in place, or appends a new one.
    template <class U>
    std::pair<iterator, bool> insert_or_assign(const K& key, U&& value) {
        auto it = find(key);
        if (it != end()) {
            it->second = std::forward<U>(value);
            return {it, false};
        }
        return {Append(key, std::forward<U>(value)), true};
    }

    // Removes the entry of `key`, keeping the order of the others; the number removed (0 or 1).
    size_type erase(const K& key) {
        auto it = find(key);
        if (it == end()) return 0;
        erase(it);
        return 1;
    }
    iterator erase(const_iterator it) {
        const size_type position = static_cast<size_type>(it - entries_.cbegin());
        if (!index_.empty()) index_.erase(it->first);
        auto next = entries_.erase(it);
        if (entries_.size() < INDEX_FROM) {
            index_.clear();
        } else {
            for (size_type i = position; i < entries_.size(); ++i) index_.find(entries_[i].first)->second = i;
        }
        return next;
    }

    // Equal when they hold the same entries in the same order.
    bool operator==(const OrderedMap& other) const { return entries_ == other.entries_; }

private:
    // Where `key` stands, or size() when absent.
    size_type Position(const K& key) const {
        if (index_.empty()) {
            auto it =
                std::find_if(entries_.begin(), entries_.end(), [&](const value_type& e) { return e.first == key; });
            return static_cast<size_type>(it - entries_.begin());
        }
        auto found = index_.find(key);
        return found == index_.end() ? entries_.size() : found->second;
    }

    // Appends an entry whose key is absent, indexing it; on failure the map is as it was.
    template <class... Args>
    iterator Append(Args&&... args) {
        entries_.emplace_back(std::forward<Args>(args)...);
        const bool indexed = !index_.empty();
        try {
            if (indexed) {
                index_.emplace(entries_.back().first, entries_.size() - 1);
            } else if (entries_.size() >= INDEX_FROM) {
                index_.reserve(entries_.size());
                for (size_type i = 0; i < entries_.size(); ++i) index_.emplace(entries_[i].first, i);
            }
        } catch (...) {
            if (indexed)
                index_.erase(entries_.back().first);
            else
                index_.clear();
            entries_.pop_back();
            throw;
        }
        return std::prev(entries_.end());
    }

    std::vector<value_type> entries_;
    std::unordered_map<K, size_type> index_;  // key to position; empty below INDEX_FROM
};
