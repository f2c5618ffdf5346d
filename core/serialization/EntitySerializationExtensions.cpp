/*
 * Turns component names into indices and indices into JSON-capable descriptors for the templates
 * in the header. Name lookups go through a cache that outlives every context, so a context name
 * must stand for one fixed list of component names. Descriptor lookups read the context's own type
 * list on each call.
 */
#include "core/serialization/EntitySerializationExtensions.h"

#include <string>
#include <unordered_map>

#include "platform/ecs/EcsErrors.h"

namespace {

// Heterogeneous lookup, so a name read from the data is found without copying it.
struct NameHash {
    using is_transparent = void;
    // The standard guarantees equal hashes for a string and a string_view of the same text, so
    // stored keys and looked-up views meet in one bucket.
    std::size_t operator()(std::string_view text) const noexcept { return std::hash<std::string_view>{}(text); }
};
using NameIndex = std::unordered_map<std::string, int, NameHash, std::equal_to<>>;

// Context name -> component name -> index; an entry is built once and kept for the process.
std::unordered_map<std::string, NameIndex, NameHash, std::equal_to<>>& IndexCache() {
    static std::unordered_map<std::string, NameIndex, NameHash, std::equal_to<>> cache;
    return cache;
}

// The returned reference survives later insertions, since unordered_map does not move its elements
// on rehash. A context without names caches an empty index.
const NameIndex& IndicesOf(const ecs::ContextInfo& info) {
    auto& cache = IndexCache();
    auto found = cache.find(std::string_view(info.name));
    if (found != cache.end()) return found->second;
    NameIndex names;
    if (info.componentNames != nullptr) {
        const auto& list = *info.componentNames;
        // emplace keeps the first entry for a repeated name: A, B, A gives A index 0.
        for (std::size_t i = 0; i < list.size(); ++i) names.emplace(list[i], static_cast<int>(i));
    }
    return cache.emplace(info.name, std::move(names)).first->second;
}

}  // namespace

int EntitySerializationExtensions::GetComponentIndex(const ecs::ContextInfo& info, std::string_view id) {
    const NameIndex& names = IndicesOf(info);
    auto found = names.find(id);
    return found == names.end() ? -1 : found->second;
}

const entity_api::ComponentDescriptor& EntitySerializationExtensions::DescriptorAt(const ecs::ContextInfo& info,
                                                                                   int index) {
    const int total = info.componentTypes == nullptr ? 0 : static_cast<int>(info.componentTypes->size());
    // The range check comes before the cast to size_t, which would turn -1 into a huge position.
    // Without a type list total is 0, so every index throws.
    if (index < 0 || index >= total) throw ecs::ComponentIndexOutOfRangeException(index, total, info.name);
    const ecs::ComponentType* type = (*info.componentTypes)[static_cast<std::size_t>(index)];
    const auto* descriptor = dynamic_cast<const entity_api::ComponentDescriptor*>(type);
    if (descriptor == nullptr) {
        throw ComponentFormException("The component at index " + std::to_string(index) + " of the context " +
                                     info.name + " has no JSON form");
    }
    return *descriptor;
}

void EntitySerializationExtensions::ThrowNotAnObject(const json::Value& map) {
    throw json::ReadException(std::string("a component map must be a JSON object, found ") + map.type_name());
}
