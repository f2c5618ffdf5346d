#pragma once
// A map that keeps its entries in insertion order, for values whose iteration order
// matters (weighted picks, per-currency reports, timers, saved JSON). Meant for small maps:
// lookups scan the entries.
// Keys must not be changed through an iterator.
#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <stdexcept>
#include <tuple>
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
    void clear() { entries_.clear(); }

    iterator find(const K& key) {
        return std::find_if(entries_.begin(), entries_.end(), [&](const value_type& e) { return e.first == key; });
    }
    const_iterator find(const K& key) const {
        return std::find_if(entries_.begin(), entries_.end(), [&](const value_type& e) { return e.first == key; });
    }
    bool contains(const K& key) const { return find(key) != end(); }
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
        entries_.emplace_back(key, V{});
        return entries_.back().second;
    }

    // Appends when `key` is absent; otherwise leaves the entry as it is. Returns the entry and
    // whether it was added.
    template <class... Args>
    std::pair<iterator, bool> emplace(K key, Args&&... args) {
        auto it = find(key);
        if (it != end()) return {it, false};
        entries_.emplace_back(std::piecewise_construct, std::forward_as_tuple(std::move(key)),
                              std::forward_as_tuple(std::forward<Args>(args)...));
        return {std::prev(entries_.end()), true};
    }

    // Replaces the value of an existing entry in place, or appends a new one.
    template <class U>
    std::pair<iterator, bool> insert_or_assign(const K& key, U&& value) {
        auto it = find(key);
        if (it != end()) {
            it->second = std::forward<U>(value);
            return {it, false};
        }
        entries_.emplace_back(key, std::forward<U>(value));
        return {std::prev(entries_.end()), true};
    }

    // Removes the entry of `key`, keeping the order of the others; the number removed (0 or 1).
    size_type erase(const K& key) {
        auto it = find(key);
        if (it == end()) return 0;
        entries_.erase(it);
        return 1;
    }
    iterator erase(const_iterator it) { return entries_.erase(it); }

    bool operator==(const OrderedMap&) const = default;

private:
    std::vector<value_type> entries_;
};
