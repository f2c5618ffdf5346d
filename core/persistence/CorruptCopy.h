#pragma once
// Where the raw text of an unreadable stored value is kept: "<key>_corrupt", then "<key>_corrupt_2",
// "<key>_corrupt_3", ..., so that a value found unreadable again never replaces an earlier copy.
#include <optional>
#include <string>

struct CorruptCopy {
    std::string key;
    // The text is already kept under `key` (the same value read again): nothing to write.
    bool alreadyKept = false;
};

// The first of those keys that is free, or the one that already holds `text`. `held(key)` gives the
// text stored under a key, or none.
template <class Held>
CorruptCopy FindCorruptCopy(const std::string& key, const std::string& text, Held&& held) {
    for (int n = 1;; ++n) {
        std::string candidate = n == 1 ? key + "_corrupt" : key + "_corrupt_" + std::to_string(n);
        std::optional<std::string> existing = held(candidate);
        if (!existing) return {std::move(candidate), false};
        if (*existing == text) return {std::move(candidate), true};
    }
}
