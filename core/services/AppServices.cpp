/*
 * Keeps the process-wide application and game service locators, each in a holder that also stores
 * listeners. Setting a locator passes the holder's listeners to it; destroying it detaches them
 * and empties the holder, which keeps the listeners for the next locator. Only the application
 * side records that it was destroyed, until another locator is set.
 */
#include "core/services/AppServices.h"

#include <string>

#include "platform/engine/ResetRegistry.h"

namespace services_detail {

bool& appDestroyed() {
    static bool destroyed = false;
    return destroyed;
}

namespace {

// Tests start each engine with no services left over from the last one.
void RegisterReset() {
    // The static initialiser runs once, so the reset is registered a single time although every
    // holder access comes through here.
    static const bool registered = [] {
        engine::ResetRegistry::Register("core.service_holders", [] {
            // Assigning a fresh Holder drops the listeners as well as the locator, and does not
            // call Destroy on that locator.
            for (Holder* holder : {&AppHolder(), &GameHolder()}) *holder = Holder{};
            appDestroyed() = false;
        });
        return true;
    }();
    (void)registered;
}

}  // namespace

Holder& AppHolder() {
    static Holder holder;
    RegisterReset();
    return holder;
}

Holder& GameHolder() {
    static Holder holder;
    RegisterReset();
    return holder;
}

// The holder keeps ownership; the reference is valid only while the locator lives.
ServiceLocator& Holder::Locator(const char* holderName) const {
    if (!serviceLocator) throw KeyNotFoundException(std::string(holderName) + " has no service locator");
    return *serviceLocator;
}

void Holder::HandOverListeners() {
    if (!serviceLocator) return;
    for (const auto& listener : OnInitialized.listeners()) serviceLocator->OnInitialized.Add(listener);
    for (const auto& listener : OnDestroyed.listeners()) serviceLocator->OnDestroyed.Add(listener);
}

void Holder::DestroyLocator() {
    if (!serviceLocator) return;
    // This second owner keeps the locator alive until the function ends, even if code run by
    // Destroy replaces the holder's pointer.
    const std::shared_ptr<ServiceLocator> locator = serviceLocator;
    locator->Destroy();
    // Listeners are detached only after Destroy, so they are still attached while it runs.
    for (const auto& listener : OnInitialized.listeners()) locator->OnInitialized.Remove(listener);
    for (const auto& listener : OnDestroyed.listeners()) locator->OnDestroyed.Remove(listener);
    serviceLocator.reset();
}

}  // namespace services_detail

using services_detail::AppHolder;
using services_detail::GameHolder;

// The flag is set even when there was no locator to destroy.
void AppServices::Destroy() {
    AppHolder().DestroyLocator();
    services_detail::appDestroyed() = true;
}

bool AppServices::IsDestroyed() { return services_detail::appDestroyed(); }

void AppServices::SetLocator(std::shared_ptr<ServiceLocator> locator) {
    // The locator must be stored first, because HandOverListeners adds to the stored one and does
    // nothing when it is null.
    AppHolder().serviceLocator = std::move(locator);
    AppHolder().HandOverListeners();
    services_detail::appDestroyed() = false;
}

void GameServices::Destroy() { GameHolder().DestroyLocator(); }

bool GameServices::IsInitialized() { return GameHolder().serviceLocator != nullptr; }

void GameServices::SetLocator(std::shared_ptr<ServiceLocator> locator) {
    GameHolder().serviceLocator = std::move(locator);
    GameHolder().HandOverListeners();
}
