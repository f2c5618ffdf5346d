/*
 * Ties one configuration loader to the service's life: OnInit creates it, and both load calls
 * reach it through Loader(), which throws before that.
 */
#include "core/config/DataService.h"

#include <utility>

#include "core/config/ConfigErrors.h"

void DataService::OnInit() {
    configDataLoader_ = std::make_unique<ConfigDataLoader>(host_);
    Status = ServiceStatus::INITIALIZED;
}

// Only the status changes; the loader lives on until the service object is destroyed.
void DataService::OnDestroy() { Status = ServiceStatus::DESTROYED; }

ConfigDataLoader& DataService::Loader() const {
    if (!configDataLoader_) throw ServiceNotInitializedException("DataService is used before OnInit");
    return *configDataLoader_;
}

void DataService::LoadConfig(ConfigDataLoader::Progression progression, ConfigDataLoader::Completion onComplete) {
    // No failure callback is passed, so callers learn of an error from the loader's failed().
    Loader().Load(std::move(progression), std::move(onComplete));
}

void DataService::LoadCustomConfig(const std::string& path, ConfigDataLoader::Progression progression,
                                   ConfigDataLoader::Completion onComplete) {
    Loader().LoadCustom(path, std::move(progression), std::move(onComplete));
}
