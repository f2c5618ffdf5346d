#pragma once
// Holds services under type keys, initialises them one after another in registration order and
// destroys them in reverse. Lookup is by exact key: a service registered under an interface is
// found by that interface only.
//
//   locator.RegisterService<IHostService>(host);
//   host->AttachRoutine(locator.Initialize());   // runs now as far as the services are ready
//   auto persistence = locator.GetService<IPersistenceService>();
//
// The initialisation routine writes "[ServiceLocator] Initializing => [Class]" and
// "[ServiceLocator] Initialized => [Class]" to the engine log for each service, waits frame by
// frame (with no time-out) until a service reports INITIALIZED, and raises OnInitialized at the
// end. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "core/logging/ClassName.h"
#include "core/services/IService.h"
#include "core/services/ServiceErrors.h"
#include "platform/engine/Event.h"
#include "platform/engine/Routine.h"

class ServiceLocator {
public:
    // Raised once all registered services are initialised.
    engine::Event<> OnInitialized;
    // Raised after all services were destroyed.
    engine::Event<> OnDestroyed;

    ServiceLocator();
    ~ServiceLocator();
    ServiceLocator(const ServiceLocator&) = delete;
    ServiceLocator& operator=(const ServiceLocator&) = delete;

    // Stores `service` (none is allowed) under `type`, then appends it to the order. A key already
    // present throws DuplicateKeyException and nothing is stored.
    void RegisterService(std::type_index type, std::shared_ptr<IService> service);
    template <class T>
    void RegisterService(std::shared_ptr<T> service) {
        RegisterService(std::type_index(typeid(T)), std::shared_ptr<IService>(std::move(service)));
    }

    // The service under the exact key T: none when it was registered as none. A missing key throws
    // KeyNotFoundException; a service that is not a T throws ServiceCastException.
    template <class T>
    std::shared_ptr<T> GetService() const {
        const std::shared_ptr<IService>& service = Find(typeid(T));
        if (!service) return nullptr;
        std::shared_ptr<T> typed = std::dynamic_pointer_cast<T>(service);
        if (!typed) {
            const IService& held = *service;
            throw ServiceCastException("The service " + logging::ShortClassName(typeid(held)) + " registered under " +
                                       logging::ShortClassName(typeid(T)) + " is not a " +
                                       logging::ShortClassName(typeid(T)));
        }
        return typed;
    }

    // The live list in registration order (not a copy).
    const std::vector<std::shared_ptr<IService>>& GetServices() const { return servicesOrdered; }

    // A new initialisation routine over this locator, not started: hand it to
    // IHostService::AttachRoutine. It ends without a further step once the locator is gone, and
    // throws ServiceLocatorException when the service list changed while it ran.
    engine::Routine Initialize();

    // Calls OnDestroy on every service, last registered first, whatever its status; then empties
    // the locator and raises OnDestroyed. An error from a service's OnDestroy leaves at once: the
    // rest are not destroyed, nothing is cleared and OnDestroyed is not raised. A running
    // initialisation routine is not stopped.
    void Destroy();

private:
    // What a running initialisation routine needs to know about the locator that made it.
    struct Lifetime {
        bool alive = true;
        std::uint64_t version = 0;  // changes whenever the service list does
    };

    const std::shared_ptr<IService>& Find(const std::type_info& type) const;
    engine::Routine Run(std::shared_ptr<Lifetime> lifetime);

    std::unordered_map<std::type_index, std::shared_ptr<IService>> services;
    std::vector<std::shared_ptr<IService>> servicesOrdered;
    std::shared_ptr<Lifetime> lifetime_;
};
