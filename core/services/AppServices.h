#pragma once
// The two service holders every part of the game reaches its services through: `AppServices` (the
// application locator: host, persistence, consent, analytics, audio, ...) and `GameServices` (the game
// locator: views, data, time, scenes, saving, the handlers, ...). The typed getters are templates whose
// default argument names the service type, so this header needs only declarations of those types and
// sits below every folder that calls it; a caller includes the service's own header.
//
// Start-up builds the services (`Initialize`, defined with start-up in startup/); tests put a
// locator of their own in place with `SetLocator`. Getters called without a locator, or for a key the
// locator lacks, throw KeyNotFoundException as ServiceLocator::GetService does. Main thread only.
#include <memory>

#include "core/services/ServiceLocator.h"
#include "platform/engine/Event.h"

class IHostService;
class IPersistenceService;
class ICorePersistenceService;
class IUserService;
class IGdprService;
class IAudioService;
class IAnalyticsService;
class INotification;
class IErrorReportingService;
class IRateService;
class IAttService;
class ICrmService;
class IViewService;
class DataService;
class ITimeService;
class ISceneService;
class SaveService;
class ActionQueueService;
class EffectHandlerService;
class RateHandlerService;
class TutorialService;
class AnalyticsHandlerService;
class VFXService;

namespace services_detail {

// One holder's locator and static events.
struct Holder {
    std::shared_ptr<ServiceLocator> serviceLocator;
    engine::Event<> OnInitialized;
    engine::Event<> OnDestroyed;

    // The locator, or KeyNotFoundException naming the holder when there is none.
    ServiceLocator& Locator(const char* holderName) const;
    // Adds the static events' current listeners to the locator's events.
    void HandOverListeners();
    // Destroys the locator's services, takes the static listeners off its events and drops it.
    void DestroyLocator();
};

Holder& AppHolder();
Holder& GameHolder();
bool& appDestroyed();

}  // namespace services_detail

class AppServices {
public:
    // Builds and registers every application service and starts their initialisation (start-up).
    static void Initialize();
    // Destroys the application services in reverse registration order; sets IsDestroyed.
    static void Destroy();
    static bool IsDestroyed();

    static engine::Event<>& OnInitialized() { return services_detail::AppHolder().OnInitialized; }
    static engine::Event<>& OnDestroyed() { return services_detail::AppHolder().OnDestroyed; }

    template <class T>
    static std::shared_ptr<T> GetService() {
        return services_detail::AppHolder().Locator("AppServices").GetService<T>();
    }

    template <class T = IHostService>
    static std::shared_ptr<T> Host() {
        return GetService<T>();
    }
    template <class T = IPersistenceService>
    static std::shared_ptr<T> Persistence() {
        return GetService<T>();
    }
    template <class T = ICorePersistenceService>
    static std::shared_ptr<T> CorePersistenceService() {
        return GetService<T>();
    }
    template <class T = IUserService>
    static std::shared_ptr<T> UserService() {
        return GetService<T>();
    }
    template <class T = IGdprService>
    static std::shared_ptr<T> Gdpr() {
        return GetService<T>();
    }
    template <class T = IAudioService>
    static std::shared_ptr<T> Audio() {
        return GetService<T>();
    }
    template <class T = IAnalyticsService>
    static std::shared_ptr<T> Analytics() {
        return GetService<T>();
    }
    template <class T = INotification>
    static std::shared_ptr<T> Notification() {
        return GetService<T>();
    }
    template <class T = IErrorReportingService>
    static std::shared_ptr<T> ErrorReporting() {
        return GetService<T>();
    }
    template <class T = IRateService>
    static std::shared_ptr<T> Rate() {
        return GetService<T>();
    }
    template <class T = IAttService>
    static std::shared_ptr<T> Att() {
        return GetService<T>();
    }
    template <class T = ICrmService>
    static std::shared_ptr<T> CrmService() {
        return GetService<T>();
    }

    // Puts `locator` in place of the one start-up builds (tests), handing the static listeners
    // over to it; none takes the current one away without destroying it.
    static void SetLocator(std::shared_ptr<ServiceLocator> locator);
};

class GameServices {
public:
    // Builds and registers every game service and starts their initialisation on the application
    // host (start-up).
    static void Initialize();
    // Destroys the game services in reverse registration order.
    static void Destroy();
    // True once a game locator exists, whether or not its services are ready.
    static bool IsInitialized();

    static engine::Event<>& OnInitialized() { return services_detail::GameHolder().OnInitialized; }
    static engine::Event<>& OnDestroyed() { return services_detail::GameHolder().OnDestroyed; }

    template <class T>
    static std::shared_ptr<T> GetService() {
        return services_detail::GameHolder().Locator("GameServices").GetService<T>();
    }

    template <class T = IViewService>
    static std::shared_ptr<T> View() {
        return GetService<T>();
    }
    template <class T = DataService>
    static std::shared_ptr<T> Data() {
        return GetService<T>();
    }
    template <class T = ITimeService>
    static std::shared_ptr<T> Time() {
        return GetService<T>();
    }
    template <class T = ISceneService>
    static std::shared_ptr<T> Scene() {
        return GetService<T>();
    }
    template <class T = SaveService>
    static std::shared_ptr<T> Save() {
        return GetService<T>();
    }
    template <class T = ActionQueueService>
    static std::shared_ptr<T> ActionQueue() {
        return GetService<T>();
    }
    template <class T = EffectHandlerService>
    static std::shared_ptr<T> EffectHandler() {
        return GetService<T>();
    }
    template <class T = RateHandlerService>
    static std::shared_ptr<T> rateHandler() {
        return GetService<T>();
    }
    template <class T = TutorialService>
    static std::shared_ptr<T> Tutorial() {
        return GetService<T>();
    }
    template <class T = AnalyticsHandlerService>
    static std::shared_ptr<T> AnalyticsHandler() {
        return GetService<T>();
    }
    template <class T = VFXService>
    static std::shared_ptr<T> VFX() {
        return GetService<T>();
    }

    // As AppServices::SetLocator.
    static void SetLocator(std::shared_ptr<ServiceLocator> locator);
};
