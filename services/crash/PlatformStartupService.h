#pragma once
// Starts the crash platform's dependency check when created and announces when the platform is
// ready. The check completes on a worker thread; its continuation is posted to the main thread,
// where readiness is set and the ready handlers run, so nothing here needs a lock.
#include <memory>
#include <mutex>

#include "core/services/AbstractService.h"
#include "platform/engine/Event.h"
#include "platform/sdk/PlatformSdk.h"

namespace engine {
class Engine;
}

class PlatformStartupService : public AbstractService {
public:
    using ReadyHandler = engine::Event<PlatformStartupService*>::Listener;

    // Needs the current engine, whose main thread receives the check's outcome; the engine must
    // outlive the service.
    PlatformStartupService();
    ~PlatformStartupService() override;
    PlatformStartupService(const PlatformStartupService&) = delete;
    PlatformStartupService& operator=(const PlatformStartupService&) = delete;

    void OnInit() override { Status = ServiceStatus::INITIALIZED; }
    void OnDestroy() override { Status = ServiceStatus::DESTROYED; }

    // Adds the handler; when the platform is ready already it is called at once.
    void AddOnReady(ReadyHandler handler);
    void RemoveOnReady(const ReadyHandler& handler);
    bool isReady() const { return isReady_; }
    sdk::PlatformApp* app() const { return app_; }

private:
    // What the worker thread shares with the service: it posts only while the service lives.
    struct Link {
        std::mutex mutex;
        PlatformStartupService* service = nullptr;
        engine::Engine* engine = nullptr;
    };
    void OnCheckCompleted(sdk::DependencyStatus status);

    sdk::PlatformApp* app_ = nullptr;
    bool isReady_ = false;
    engine::Event<PlatformStartupService*> onReady_;
    std::shared_ptr<Link> link_;
};
