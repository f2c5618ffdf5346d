#pragma once
// The services that tests of saving, the main loop and the run pipeline start from: a host, the
// database over a data folder, the core persistence and an application locator holding them; a save
// and a time service in a game locator. Each test adds what else it reaches before calling Start,
// which puts both locators in the holders and starts their initialisation on the host.
#include <memory>
#include <string>

#include "core/gameservices/TimeService.h"
#include "core/persistence/CorePersistenceService.h"
#include "core/persistence/DatabaseService.h"
#include "saving/SaveService.h"
#include "core/services/AppServices.h"
#include "core/services/HostService.h"

namespace saving_testing {

struct SavingServices {
    explicit SavingServices(const std::string& dataPath)
        : host(std::make_shared<HostService>()),
          database(std::make_shared<DatabaseService>(dataPath)),
          core(std::make_shared<CorePersistenceService>(*database)),
          save(std::make_shared<SaveService>(*database)) {
        app->RegisterService<IHostService>(host);
        app->RegisterService<IPersistenceService>(database);
        app->RegisterService<ICorePersistenceService>(core);
    }

    // Registers the time and save services after what the test added to the game locator, puts both
    // locators in place and attaches their initialisation to the host.
    void Start() {
        AppServices::SetLocator(app);
        host->AttachRoutine(app->Initialize());
        game->RegisterService<ITimeService>(std::make_shared<TimeService>());
        game->RegisterService<SaveService>(save);
        GameServices::SetLocator(game);
        host->AttachRoutine(game->Initialize());
    }

    std::shared_ptr<HostService> host;
    std::shared_ptr<DatabaseService> database;
    std::shared_ptr<CorePersistenceService> core;
    std::shared_ptr<SaveService> save;
    std::shared_ptr<ServiceLocator> app = std::make_shared<ServiceLocator>();
    std::shared_ptr<ServiceLocator> game = std::make_shared<ServiceLocator>();
};

}  // namespace saving_testing
