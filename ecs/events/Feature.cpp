/*
 * Keeps a plain pointer to each child before handing it to the framework's list, so children can
 * be named and searched in order of addition.
 */
#include "ecs/events/Feature.h"

Feature::Feature(std::string_view) {}

Feature& Feature::Add(std::unique_ptr<ecs::ISystem> system) {
    // Taken first, because the move empties `system`.
    ecs::ISystem* child = system.get();
    ecs::Systems::Add(std::move(system));
    children_.push_back(child);
    return *this;
}

std::vector<std::string> Feature::SystemNames() const {
    std::vector<std::string> names;
    for (const ecs::ISystem* child : children_) {
        const auto* named = dynamic_cast<const INamedSystem*>(child);
        names.emplace_back(named ? named->systemName() : "?");
    }
    return names;
}
