#pragma once
// A hash of every entity of every context of the shared root, as its components' JSON forms in
// creation order, and of the state the root keeps beside its contexts, so that two runs from one
// seed can be compared whole. Generated ids come from the system's entropy, not the seeded random
// state: each is replaced by the order of its first appearance, so references between entities
// still have to agree.
#include <cstddef>
#include <functional>
#include <map>
#include <regex>
#include <string>

#include "core/serialization/EntitySerializationExtensions.h"
#include "ecs/events/Contexts.h"
#include "ecs/gen/ConfigApi.gen.h"
#include "ecs/gen/GameApi.gen.h"
#include "ecs/gen/InputApi.gen.h"
#include "ecs/gen/MetaApi.gen.h"
#include "ecs/gen/QuestApi.gen.h"

namespace startup_testing {

template <class TContext>
std::string StateOf(const char* name, const TContext& context) {
    std::string text = std::string(name) + "\n";
    for (const ComponentMap& map : EntitySerializationExtensions::ToComponentMapList(context.GetEntities()))
        text += json::Dump(map) + "\n";
    return text;
}

inline std::string WithGuidsNumbered(const std::string& text) {
    static const std::regex GUID("[0-9a-fA-F]{8}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{12}");
    std::map<std::string, int> numbers;
    std::string out;
    auto last = text.cbegin();
    for (std::sregex_iterator it(text.begin(), text.end(), GUID), end; it != end; ++it) {
        out.append(last, text.cbegin() + it->position());
        auto [entry, added] = numbers.try_emplace(it->str(), static_cast<int>(numbers.size()));
        out += "#" + std::to_string(entry->second);
        last = text.cbegin() + it->position() + it->length();
    }
    out.append(last, text.cend());
    return out;
}

inline std::size_t StateHash() {
    Contexts& contexts = Contexts::sharedInstance();
    const std::string text = StateOf("config", contexts.config()) + StateOf("game", contexts.game()) +
                             StateOf("input", contexts.input()) + StateOf("meta", contexts.meta()) +
                             StateOf("quest", contexts.quest()) + "specialWarPhase " +
                             std::to_string(contexts.specialWarPhase()) + "\n";
    return std::hash<std::string>{}(WithGuidsNumbered(text));
}

}  // namespace startup_testing
