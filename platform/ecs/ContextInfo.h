#pragma once
// What a context tells about itself: its name, and per component index the name and the class.
#include <string>
#include <vector>

#include "platform/ecs/Component.h"

namespace ecs {

// The lists are not copied: they are the index table's own arrays (static storage) and must
// outlive the context. componentNames[i] is the name of index i (class name less "Component").
struct ContextInfo {
    ContextInfo() = default;
    ContextInfo(std::string contextName, const std::vector<std::string>& names,
                const std::vector<const ComponentType*>& types)
        : name(std::move(contextName)), componentNames(&names), componentTypes(&types) {}

    std::string name;
    const std::vector<std::string>* componentNames = nullptr;
    const std::vector<const ComponentType*>* componentTypes = nullptr;
};

}  // namespace ecs
