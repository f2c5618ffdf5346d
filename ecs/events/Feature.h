#pragma once
// Feature: the named system lists of the game are classes derived from it that add their members
// in their constructors. It is the framework's system list: a child takes part in each pass
// (initialise, execute, cleanup, tear-down) whose role it implements, a nested list in all four,
// and deactivating or clearing the reactive systems walks into nested lists.
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ecs/Systems.h"

// A system that tells its class name, so that a list can say what it holds and in which order.
class INamedSystem {
public:
    virtual ~INamedSystem() = default;
    virtual std::string_view systemName() const = 0;
};

namespace systemnames {

// The class name of T as the compiler spells it, without its namespaces.
template <class T>
constexpr std::string_view ClassName() {
    constexpr std::string_view signature = __PRETTY_FUNCTION__;  // "... [with T = Name; ...]" or "[T = Name]"
    constexpr std::string_view marker = "T = ";
    constexpr std::size_t start = signature.find(marker) + marker.size();
    constexpr std::string_view name = signature.substr(start, signature.find_first_of(";]", start) - start);
    constexpr std::size_t scope = name.rfind("::");
    return scope == std::string_view::npos ? name : name.substr(scope + 2);
}

}  // namespace systemnames

// Names a system after its class: `class MoveSystem : public ecs::IExecuteSystem,
// public NamedSystem<MoveSystem>`. A system whose named base is another class passes it as TBase
// (`NamedSystem<SceneSystems, Feature>`), whose constructors it takes over.
template <class TSystem, class TBase = INamedSystem>
class NamedSystem : public TBase {
public:
    using TBase::TBase;
    std::string_view systemName() const override { return systemnames::ClassName<TSystem>(); }
};

// A system that takes part in the initialise pass with nothing to do there.
class EmptyInitializeSystem : public ecs::IInitializeSystem {
public:
    void Initialize() override {}
};

class Feature : public ecs::Systems, public INamedSystem {
public:
    Feature() = default;
    // The name is not kept.
    explicit Feature(std::string_view name);

    // Appends the system to the lists of the passes it takes part in and returns this list, so
    // that calls chain. Nothing checks for duplicates.
    Feature& Add(std::unique_ptr<ecs::ISystem> system);

    std::string_view systemName() const override { return "Feature"; }
    // The class names of the children in the order of addition ("?" for a child that has none).
    std::vector<std::string> SystemNames() const;

    // The first child that is a T (nested lists are not searched); none throws std::out_of_range.
    template <class T>
    T& Get() const {
        for (ecs::ISystem* child : children_)
            if (auto* system = dynamic_cast<T*>(child)) return *system;
        throw std::out_of_range("The list holds no " + std::string(systemnames::ClassName<T>()));
    }

private:
    std::vector<ecs::ISystem*> children_;
};
