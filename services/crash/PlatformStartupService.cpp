#include "services/crash/PlatformStartupService.h"

#include <fmt/format.h>

#include "core/logging/Dbg.h"
#include "platform/engine/Engine.h"

PlatformStartupService::PlatformStartupService() : link_(std::make_shared<Link>()) {
    link_->service = this;
    link_->engine = engine::Engine::current();
    if (!link_->engine) {
        Dbg::LogError<PlatformStartupService>("No engine runs: the platform dependency check is not started");
        return;
    }
    sdk::PlatformSdk::CheckAndFixDependenciesAsync([link = link_](sdk::DependencyStatus status) {
        std::lock_guard lock(link->mutex);
        if (!link->service) return;
        link->engine->PostToMainThread([link, status] {
            // The service may have gone between posting and running.
            PlatformStartupService* service = nullptr;
            {
                std::lock_guard innerLock(link->mutex);
                service = link->service;
            }
            if (service) service->OnCheckCompleted(status);
        });
    });
}

PlatformStartupService::~PlatformStartupService() {
    std::lock_guard lock(link_->mutex);
    link_->service = nullptr;
}

void PlatformStartupService::OnCheckCompleted(sdk::DependencyStatus status) {
    if (status != sdk::DependencyStatus::Available) {
        Dbg::LogError<PlatformStartupService>(
            fmt::format("Could not resolve all platform dependencies: {}", sdk::DependencyStatusName(status)));
        return;
    }
    app_ = sdk::PlatformApp::DefaultInstance();
    Dbg::Log<PlatformStartupService>("The crash platform is ready to use");
    isReady_ = true;
    onReady_.Invoke(this);
}

void PlatformStartupService::AddOnReady(ReadyHandler handler) {
    onReady_.Add(handler);
    if (isReady_) handler(this);
}

void PlatformStartupService::RemoveOnReady(const ReadyHandler& handler) { onReady_.Remove(handler); }
