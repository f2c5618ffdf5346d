// The construction and registration of the two service holders' services. The application
// services are all built before any locator exists (their constructors take what they need by
// argument), then registered in initialisation order; the game services are built one by one into
// a locator that already exists, each taking its dependencies from AppServices at that moment.
// Both hand the static listeners present now over to the new locator and start its
// initialisation as a routine on the application host.
#include <memory>
#include <utility>
#include <vector>

#include "core/config/DataService.h"
#include "core/gameservices/EngineSceneService.h"
#include "core/gameservices/TimeService.h"
#include "core/gameservices/VFXService.h"
#include "core/gameservices/ViewServiceWithPool.h"
#include "core/handlers/AnalyticsHandlerService.h"
#include "core/handlers/EffectHandlerService.h"
#include "core/handlers/NotificationHandlerService.h"
#include "core/handlers/RateHandlerService.h"
#include "core/persistence/CorePersistenceService.h"
#include "core/persistence/DatabaseService.h"
#include "saving/SaveService.h"
#include "core/services/AppServices.h"
#include "core/services/HostService.h"
#include "ecs/gen/GameApi.gen.h"
#include "meta/actionqueue/ActionQueueService.h"
#include "services/analytics/AnalyticsAdapters.h"
#include "services/analytics/AnalyticsService.h"
#include "services/audio/AudioService.h"
#include "services/crash/CrashReportingService.h"
#include "services/crash/PlatformStartupService.h"
#include "services/crm/CrmService.h"
#include "services/identity/AttService.h"
#include "services/identity/GdprService.h"
#include "services/identity/UserService.h"
#include "services/notifications/NotificationService.h"
#include "services/rate/RateService.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialService.h"

namespace {

// The consent window's delete action: the save service's delete once the game services hold one;
// before that (at a first start nothing has been saved) the store and the preferences directly.
IGdprService::DeleteAction DeleteAction(std::weak_ptr<DatabaseService> database) {
    // The choice between the two ways is made when the player confirms, not when the action is
    // built. The capture is weak, so the action held by the consent service does not keep the
    // database alive.
    return [database] {
        if (GameServices::IsInitialized()) {
            GameServices::Save()->DeleteAllAndQuit();
            return;
        }
        // lock() gives null once the database is gone, and the action then does nothing.
        if (const std::shared_ptr<DatabaseService> store = database.lock())
            GdprService::DeleteStoredDataAndQuit (*store)();
    };
}

}  // namespace

// The locals are built in dependency order, since each constructor is handed references to
// services made above it. Those references own nothing, so the services must stay alive together;
// the shared pointers passed to the locator below take over from these locals.
void AppServices::Initialize() {
    auto host = std::make_shared<HostService>();
    auto platformStartup = std::make_shared<PlatformStartupService>();
    auto database = std::make_shared<DatabaseService>();
    // The leading :: names the class at global scope, whatever the holder's own scope calls by
    // that name.
    auto corePersistence = std::make_shared<::CorePersistenceService>(*database);
    auto gdpr = std::make_shared<GdprService>(*corePersistence, DeleteAction(database));
    auto att = std::make_shared<AttService>(*host);
    // The adapters are held by unique_ptr, which cannot be copied out of an initialiser list, so
    // they are pushed one at a time.
    std::vector<std::unique_ptr<IAnalyticsAdapter>> adapters;
    adapters.push_back(std::make_unique<AttributionAnalyticsAdapter>(*host));
    adapters.push_back(std::make_unique<GameTelemetryAdapter>(*corePersistence));
    // This adapter takes the tracking-consent service as well, so att has to be built before the
    // list.
    adapters.push_back(std::make_unique<SocialAppEventsAdapter>(*host, *att));
    // The adapters move into the analytics service; the local vector is not used again.
    auto analytics = std::make_shared<AnalyticsService>(*corePersistence, *att, *host, std::move(adapters));
    auto user = std::make_shared<::UserService>(*corePersistence, *analytics);
    auto audio = std::make_shared<AudioService>(*corePersistence);
    auto notification = std::make_shared<NotificationService>(*corePersistence);
    auto rate = std::make_shared<RateService>(*host);
    // Crash reporting needs the user service, which needs analytics, so it can only be built this
    // late.
    auto errorReporting = std::make_shared<CrashReportingService>(*platformStartup, *user);
    auto crm = std::make_shared<::CrmService>(*corePersistence, *user, *analytics);

    // This order differs from construction: the user service, built after consent and analytics,
    // is registered ahead of both. Moving a line here changes the initialisation order, while
    // moving one above can break a dependency.
    auto locator = std::make_shared<ServiceLocator>();
    locator->RegisterService<IHostService>(host);
    locator->RegisterService<PlatformStartupService>(platformStartup);
    locator->RegisterService<IPersistenceService>(database);
    locator->RegisterService<ICorePersistenceService>(corePersistence);
    locator->RegisterService<IUserService>(user);
    locator->RegisterService<IGdprService>(gdpr);
    locator->RegisterService<IAttService>(att);
    locator->RegisterService<IAnalyticsService>(analytics);
    locator->RegisterService<IAudioService>(audio);
    locator->RegisterService<INotification>(notification);
    locator->RegisterService<IErrorReportingService>(errorReporting);
    locator->RegisterService<IRateService>(rate);
    locator->RegisterService<ICrmService>(crm);

    // The holder gets the new locator before the listeners are handed over, because the handover
    // needs a locator to give them to. The destroyed flag is static, so it is reset for the new
    // set of services.
    services_detail::AppHolder().serviceLocator = locator;
    services_detail::appDestroyed() = false;
    services_detail::AppHolder().HandOverListeners();
    // Started last, so the listeners are in place before the first service initialises. The call
    // returns without waiting for initialisation to finish.
    host->AttachRoutine(locator->Initialize());
}

// Needs AppServices::Initialize to have run, since the host, persistence and analytics services
// are dereferenced while the game services are built.
void GameServices::Initialize() {
    auto locator = std::make_shared<ServiceLocator>();
    // The holder has the locator while it is still empty, so code reached from a constructor below
    // can find only the services registered above it.
    services_detail::GameHolder().serviceLocator = locator;

    locator->RegisterService<IViewService>(std::make_shared<ViewServiceWithPool>());
    locator->RegisterService<DataService>(std::make_shared<DataService>(*AppServices::Host()));
    locator->RegisterService<ITimeService>(std::make_shared<TimeService>());
    locator->RegisterService<ISceneService>(std::make_shared<EngineSceneService>(AppServices::Host()));
    // Saving works on the application's persistence service, so the store outlives a set of game
    // services.
    locator->RegisterService<SaveService>(std::make_shared<SaveService>(*AppServices::Persistence()));
    locator->RegisterService<ActionQueueService>(std::make_shared<ActionQueueService>());
    // The handler services join the two holders: each is a game service given the application
    // service it works with, and the effect and notification handlers also get the host.
    locator->RegisterService<EffectHandlerService>(
        std::make_shared<EffectHandlerService>(AppServices::Audio(), AppServices::Host()));
    locator->RegisterService<NotificationHandlerService>(
        std::make_shared<NotificationHandlerService>(AppServices::Notification(), AppServices::Host()));
    locator->RegisterService<AnalyticsHandlerService>(
        std::make_shared<AnalyticsHandlerService>(AppServices::Analytics()));
    locator->RegisterService<RateHandlerService>(std::make_shared<RateHandlerService>(AppServices::Rate()));
    // The tutorial service takes ownership of its persistence and analytics helpers, while the
    // analytics helper only refers to the application's service.
    locator->RegisterService<TutorialService>(std::make_shared<TutorialService>(
        std::make_unique<TutorialPersistency>(), std::make_unique<TutorialAnalytics>(*AppServices::Analytics())));
    locator->RegisterService<TutorialManager>(std::make_shared<TutorialManager>());
    locator->RegisterService<VFXService>(std::make_shared<VFXService>(AppServices::Host()));

    // Handed over once the last service is registered and before the routine starts, so listeners
    // miss no part of the initialisation.
    services_detail::GameHolder().HandOverListeners();
    // The routine runs on the application's host, as the game services have none of their own.
    AppServices::Host()->AttachRoutine(locator->Initialize());
}
