#pragma once
// Copies a collection or a sequence into a buffer (a map gives its key-value pairs).
#include <type_traits>
#include <utility>

class DictionaryExtensions {
public:
    // Appends every item in iteration order, without clearing `buffer` first, and returns it.
    // A collection that is the buffer itself is copied once, not appended while it grows.
    template <class Collection, class Buffer>
    static Buffer& ToList(Collection&& collection, Buffer& buffer) {
        if constexpr (std::is_same_v<std::remove_cvref_t<Collection>, Buffer>) {
            if (&collection == &buffer) {
                const Buffer copy = buffer;
                for (const auto& item : copy) buffer.push_back(item);
                return buffer;
            }
        }
        for (auto&& item : collection) buffer.push_back(item);
        return buffer;
    }
};
