/*
 * Turns a matcher's three optional index lists into a merged list, a hash and a text. The hash and
 * text tell an absent list from an empty one, while merging takes nothing from either. The hash
 * follows index order, which SortedUnique makes uniform.
 */
#include "platform/ecs/Matcher.h"

#include <algorithm>

namespace ecs::detail {

namespace {
using List = std::optional<std::vector<int>>;

void AppendList(std::string& out, const std::vector<int>& list, const std::vector<std::string>* names) {
    out += "(";
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (i > 0) out += ", ";
        const int index = list[i];
        // An index without a name prints as its number: names {A, B} and indices {0, 5} give (A,
        // 5).
        if (names != nullptr && index >= 0 && static_cast<std::size_t>(index) < names->size())
            out += (*names)[static_cast<std::size_t>(index)];
        else
            out += std::to_string(index);
    }
    out += ")";
}
}  // namespace

std::vector<int> SortedUnique(std::vector<int> indices) {
    std::sort(indices.begin(), indices.end());
    indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
    return indices;
}

// An index in several lists comes out once: {3, 1}, {1} and an absent list give {1, 3}.
std::vector<int> MergeIndices(const List& a, const List& b, const List& c) {
    std::vector<int> out;
    for (const List* list : {&a, &b, &c})
        if (*list) out.insert(out.end(), (*list)->begin(), (*list)->end());
    return SortedUnique(std::move(out));
}

std::size_t HashIndices(const List& a, const List& b, const List& c) {
    // FNV-1a over a marker per list (absent and empty differ) and the indices.
    std::uint64_t h = 1469598103934665603ull;
    auto mix = [&h](std::uint64_t v) { h = (h ^ v) * 1099511628211ull; };
    for (const List* list : {&a, &b, &c}) {
        if (!*list) {
            mix(0xFFFFFFFFull);
            continue;
        }
        // Sizes start at 2^32, above every 32-bit index, so {1}, {2} and {1, 2}, {} mix different
        // values.
        mix((*list)->size() + 0x100000000ull);
        for (int i : **list) mix(static_cast<std::uint32_t>(i));
    }
    return static_cast<std::size_t>(h);
}

std::string MatcherText(const List& allOf, const List& anyOf, const List& noneOf,
                        const std::vector<std::string>* names) {
    std::string out;
    if (allOf) {
        out += "AllOf";
        AppendList(out, *allOf, names);
    }
    if (anyOf) {
        // The dot only joins two parts, so AnyOf alone starts without one.
        if (allOf) out += ".";
        out += "AnyOf";
        AppendList(out, *anyOf, names);
    }
    if (noneOf) {
        out += ".NoneOf";
        AppendList(out, *noneOf, names);
    }
    return out;
}

}  // namespace ecs::detail
