/*
 * Holds the argument checks of the Context constructor that do not depend on the entity type, so
 * they need no template.
 */
#include "platform/ecs/Context.h"

#include <fmt/format.h>

namespace ecs::detail {

// Runs before the constructor reads the component types, which it then dereferences without
// checks. The first failure throws, and the order matters: the sign is checked before the total is
// cast to an unsigned size, and the list pointer before its entries.
void ValidateContextArguments(int totalComponents, const ContextInfo& info, bool hasRefFactory, bool hasEntityFactory) {
    // Gives the messages a subject even when the context has no name.
    const std::string& name = info.name.empty() ? std::string("context") : info.name;
    if (totalComponents < 0) throw ContextInfoException(name, "the total number of components is negative");
    if (info.componentNames == nullptr || info.componentNames->size() != static_cast<std::size_t>(totalComponents))
        throw ContextInfoException(name, fmt::format("componentNames must hold {} names", totalComponents));
    if (info.componentTypes == nullptr || info.componentTypes->size() != static_cast<std::size_t>(totalComponents))
        throw ContextInfoException(name, fmt::format("componentTypes must hold {} descriptors", totalComponents));
    for (std::size_t i = 0; i < info.componentTypes->size(); ++i)
        if ((*info.componentTypes)[i] == nullptr)
            throw ContextInfoException(name, fmt::format("componentTypes has no descriptor for index {}", i));
    if (!hasRefFactory) throw ContextInfoException(name, "no entity-reference factory was given");
    if (!hasEntityFactory) throw ContextInfoException(name, "no entity factory was given");
}

}  // namespace ecs::detail
