#include "startup/ServiceWiring.h"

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
#include "core/logging/ClassName.h"
#include "core/persistence/CorePersistenceService.h"
#include "core/persistence/DatabaseService.h"
#include "core/services/AppServices.h"
#include "core/services/HostService.h"
#include "ecs/gen/GameApi.gen.h"
#include "meta/actionqueue/ActionQueueService.h"
#include "saving/SaveService.h"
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

// The override registered under T, or the service `make` builds.
template <class T, class Make>
std::shared_ptr<T> Take(const ServiceOverrides& overrides, Make make) {
    if (std::shared_ptr<T> service = overrides.Find<T>()) return service;
    return make();
}

// Registers the override under T, or the service `make` builds.
template <class T, class Make>
void Add(ServiceLocator& locator, const ServiceOverrides& overrides, Make make) {
    locator.RegisterService<T>(Take<T>(overrides, make));
}

// The consent window's delete action: the save service's delete once the game services hold one;
// before that (at a first start nothing has been saved) the store and the preferences directly.
IGdprService::DeleteAction DeleteAction(std::weak_ptr<IPersistenceService> database) {
    return [database] {
        if (GameServices::IsInitialized()) {
            GameServices::Save()->DeleteAllAndQuit();
            return;
        }
        if (const std::shared_ptr<IPersistenceService> store = database.lock())
            GdprService::DeleteStoredDataAndQuit (*store)();
    };
}

// Puts the locator in its holder and starts its initialisation on the application host.
void Install(services_detail::Holder& holder, const std::shared_ptr<ServiceLocator>& locator) {
    holder.serviceLocator = locator;
    holder.HandOverListeners();
    AppServices::Host()->AttachRoutine(locator->Initialize());
}

}  // namespace

void ServiceOverrides::CheckAllUsed(const char* table) const {
    for (const auto& [type, service] : services_)
        if (used_.count(type) == 0)
            throw ServiceLocatorException(std::string("The ") + table + " have no service registered as " +
                                          logging::ShortClassName(type));
}

std::shared_ptr<ServiceLocator> BuildAppServices(const ServiceOverrides& o) {
    auto host = Take<IHostService>(o, [] { return std::make_shared<HostService>(); });
    auto platformStartup = Take<PlatformStartupService>(o, [] { return std::make_shared<PlatformStartupService>(); });
    auto database = Take<IPersistenceService>(o, [] { return std::make_shared<DatabaseService>(); });
    auto corePersistence =
        Take<ICorePersistenceService>(o, [&] { return std::make_shared<::CorePersistenceService>(*database); });
    auto gdpr =
        Take<IGdprService>(o, [&] { return std::make_shared<GdprService>(*corePersistence, DeleteAction(database)); });
    auto att = Take<IAttService>(o, [&] { return std::make_shared<AttService>(*host); });
    auto analytics = Take<IAnalyticsService>(o, [&] {
        std::vector<std::unique_ptr<IAnalyticsAdapter>> adapters;
        adapters.push_back(std::make_unique<AttributionAnalyticsAdapter>(*host));
        adapters.push_back(std::make_unique<GameTelemetryAdapter>(*corePersistence));
        adapters.push_back(std::make_unique<SocialAppEventsAdapter>(*host, *att));
        return std::make_shared<AnalyticsService>(*corePersistence, *att, *host, std::move(adapters));
    });
    auto user = Take<IUserService>(o, [&] { return std::make_shared<::UserService>(*corePersistence, *analytics); });
    auto audio = Take<IAudioService>(o, [&] { return std::make_shared<AudioService>(*corePersistence); });
    auto notification = Take<INotification>(o, [&] { return std::make_shared<NotificationService>(*corePersistence); });
    auto rate = Take<IRateService>(o, [&] { return std::make_shared<RateService>(*host); });
    auto errorReporting = Take<IErrorReportingService>(
        o, [&] { return std::make_shared<CrashReportingService>(*platformStartup, *user); });
    auto crm =
        Take<ICrmService>(o, [&] { return std::make_shared<::CrmService>(*corePersistence, *user, *analytics); });
    o.CheckAllUsed("application services");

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

    services_detail::appDestroyed() = false;
    Install(services_detail::AppHolder(), locator);
    return locator;
}

std::shared_ptr<ServiceLocator> BuildGameServices(const ServiceOverrides& o) {
    auto locator = std::make_shared<ServiceLocator>();
    // The services built below reach the ones before them through GameServices.
    services_detail::GameHolder().serviceLocator = locator;
    Add<IViewService>(*locator, o, [] { return std::make_shared<ViewServiceWithPool>(); });
    Add<DataService>(*locator, o, [] { return std::make_shared<DataService>(*AppServices::Host()); });
    Add<ITimeService>(*locator, o, [] { return std::make_shared<TimeService>(); });
    Add<ISceneService>(*locator, o, [] { return std::make_shared<EngineSceneService>(AppServices::Host()); });
    Add<SaveService>(*locator, o, [] { return std::make_shared<SaveService>(*AppServices::Persistence()); });
    Add<ActionQueueService>(*locator, o, [] { return std::make_shared<ActionQueueService>(); });
    Add<EffectHandlerService>(
        *locator, o, [] { return std::make_shared<EffectHandlerService>(AppServices::Audio(), AppServices::Host()); });
    Add<NotificationHandlerService>(*locator, o, [] {
        return std::make_shared<NotificationHandlerService>(AppServices::Notification(), AppServices::Host());
    });
    Add<AnalyticsHandlerService>(*locator, o,
                                 [] { return std::make_shared<AnalyticsHandlerService>(AppServices::Analytics()); });
    Add<RateHandlerService>(*locator, o, [] { return std::make_shared<RateHandlerService>(AppServices::Rate()); });
    Add<TutorialService>(*locator, o, [] {
        return std::make_shared<TutorialService>(std::make_unique<TutorialPersistency>(),
                                                 std::make_unique<TutorialAnalytics>(*AppServices::Analytics()));
    });
    Add<TutorialManager>(*locator, o, [] { return std::make_shared<TutorialManager>(); });
    Add<VFXService>(*locator, o, [] { return std::make_shared<VFXService>(AppServices::Host()); });
    o.CheckAllUsed("game services");

    Install(services_detail::GameHolder(), locator);
    return locator;
}

void AppServices::Initialize() { BuildAppServices(); }

void GameServices::Initialize() { BuildGameServices(); }
