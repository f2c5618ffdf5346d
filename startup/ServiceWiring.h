#pragma once
// The construction and registration of the two service holders' services, in the order of their
// tables. Each Build function makes a new locator, builds every service of its table in order
// (a service taking the ones before it), registers them in initialisation order, puts the
// locator in its holder, hands the holder's static listeners over and starts the initialisation
// as a routine on the application host. `overrides` put a caller's service (a test double) in
// place of the one the table would build, under the same registered type and at the same place
// in the order; the services built after it take the override. AppServices::Initialize and
// GameServices::Initialize are these functions without overrides.
#include <memory>
#include <set>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

#include "core/services/IService.h"
#include "core/services/ServiceErrors.h"
#include "core/services/ServiceLocator.h"

class ServiceOverrides {
public:
    // Puts `service` in place of the table's service registered under T. None, or a second
    // service for one T, throws ServiceLocatorException.
    template <class T>
    ServiceOverrides& Use(std::shared_ptr<T> service) {
        if (!service) throw ServiceLocatorException("A service override cannot be none");
        if (!services_.emplace(std::type_index(typeid(T)), std::shared_ptr<IService>(service)).second)
            throw ServiceLocatorException("A service type is overridden twice");
        return *this;
    }

    template <class T>
    bool Has() const {
        return services_.count(std::type_index(typeid(T))) > 0;
    }

    // The override registered under T, none without one; marks it used.
    template <class T>
    std::shared_ptr<T> Find() const {
        auto it = services_.find(std::type_index(typeid(T)));
        if (it == services_.end()) return nullptr;
        used_.insert(it->first);
        return std::dynamic_pointer_cast<T>(it->second);
    }

    // Throws ServiceLocatorException when an override names a type that `table` did not ask for.
    void CheckAllUsed(const char* table) const;

private:
    std::unordered_map<std::type_index, std::shared_ptr<IService>> services_;
    mutable std::set<std::type_index> used_;
};

std::shared_ptr<ServiceLocator> BuildAppServices(const ServiceOverrides& overrides = {});
// Needs the application services: the game services take theirs from AppServices.
std::shared_ptr<ServiceLocator> BuildGameServices(const ServiceOverrides& overrides = {});
