#pragma once
// The game service that owns the configuration loader. The start-up's config state calls Load on
// the loader directly; LoadConfig and LoadCustomConfig forward to it.
#include <memory>
#include <string>

#include "core/config/ConfigDataLoader.h"
#include "core/services/AbstractService.h"
#include "core/services/IHostService.h"

class DataService : public AbstractService {
public:
    explicit DataService(IHostService& host) : host_(host) {}

    // Creates the loader; ready at once.
    void OnInit() override;
    void OnDestroy() override;

    // The loader, or none before OnInit.
    ConfigDataLoader* configDataLoader() const { return configDataLoader_.get(); }

    // ServiceNotInitializedException before OnInit.
    void LoadConfig(ConfigDataLoader::Progression progression, ConfigDataLoader::Completion onComplete);
    void LoadCustomConfig(const std::string& path, ConfigDataLoader::Progression progression,
                          ConfigDataLoader::Completion onComplete);

private:
    ConfigDataLoader& Loader() const;

    IHostService& host_;
    std::unique_ptr<ConfigDataLoader> configDataLoader_;
};
