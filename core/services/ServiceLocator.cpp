/*
 * Keeps each service both in a map for lookup by key and in a list that fixes the order of
 * initialisation and destruction. Initialisation is a coroutine that can be suspended for many
 * frames, so it shares a small lifetime record with the locator, through which it learns that the
 * locator is gone or its list has changed.
 */
#include "core/services/ServiceLocator.h"

#include <algorithm>
#include <utility>

#include "platform/engine/Log.h"

ServiceLocator::ServiceLocator() : lifetime_(std::make_shared<Lifetime>()) {}

// The routine's own share keeps the record readable after this.
ServiceLocator::~ServiceLocator() { lifetime_->alive = false; }

void ServiceLocator::RegisterService(std::type_index type, std::shared_ptr<IService> service) {
    // Checked before either container is touched, so the map and the list keep matching entries.
    if (services.contains(type)) throw DuplicateKeyException(logging::ShortClassName(type));
    services.emplace(type, service);
    servicesOrdered.push_back(std::move(service));
    ++lifetime_->version;
}

const std::shared_ptr<IService>& ServiceLocator::Find(const std::type_info& type) const {
    auto it = services.find(std::type_index(type));
    if (it == services.end()) throw KeyNotFoundException(logging::ShortClassName(type));
    return it->second;
}

engine::Routine ServiceLocator::Initialize() { return Run(lifetime_); }

engine::Routine ServiceLocator::Run(std::shared_ptr<Lifetime> lifetime) {
    const std::uint64_t version = lifetime->version;
    std::size_t cursor = 0;
    for (;;) {
        // Must come before any use of a member, since the locator may have been destroyed during
        // the wait below.
        if (!lifetime->alive) co_return;
        if (lifetime->version != version)
            throw ServiceLocatorException("The locator's services changed while it was initialising them");
        if (cursor >= servicesOrdered.size()) break;
        // The copy keeps the service alive across the wait, even if the locator drops it
        // meanwhile.
        const std::shared_ptr<IService> current = servicesOrdered[cursor++];
        if (!current) throw ServiceLocatorException("A service registered as none cannot be initialised");
        const IService& service = *current;
        const std::string name = logging::ShortClassName(typeid(service));
        engine::Log::Info("[ServiceLocator] Initializing => [" + name + "]");
        current->OnInit();
        // A service that is ready when OnInit returns costs no frame.
        while (current->GetStatus() != ServiceStatus::INITIALIZED) {
            co_await engine::WaitNextFrame();
        }
        engine::Log::Info("[ServiceLocator] Initialized => [" + name + "]");
    }
    OnInitialized.Invoke();
}

void ServiceLocator::Destroy() {
    std::vector<std::shared_ptr<IService>> reversed = servicesOrdered;
    std::reverse(reversed.begin(), reversed.end());
    for (const auto& service : reversed) {
        if (!service) throw ServiceLocatorException("A service registered as none cannot be destroyed");
        service->OnDestroy();
    }
    services.clear();
    servicesOrdered.clear();
    // Makes a routine still running throw at its next check instead of going on with the emptied
    // list.
    ++lifetime_->version;
    OnDestroyed.Invoke();
}
