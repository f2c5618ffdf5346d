#pragma once
// The tracking-authorisation status. This platform has no authorisation prompt, so the status is
// always AUTHORIZED; the service reports ready from the first step of a host routine.
#include "core/services/AbstractService.h"
#include "core/services/IHostService.h"
#include "platform/engine/Event.h"
#include "services/analytics/IAttService.h"

class AttService : public AbstractService, public IAttService {
public:
    explicit AttService(IHostService& host) : host_(host) {}

    void OnInit() override;
    void OnDestroy() override { Status = ServiceStatus::DESTROYED; }

    void AddOnAuthorizationTracked(Handler handler) override { OnAuthorizationTracked.Add(std::move(handler)); }
    void RemoveOnAuthorizationTracked(const Handler& handler) override { OnAuthorizationTracked.Remove(handler); }
    AttStatus GetAuthorizationTrackingStatus() override { return AttStatus::AUTHORIZED; }
    // There is nothing to ask on this platform.
    void RequestAuthorizationTracking() {}

    engine::Event<AttStatus> OnAuthorizationTracked;

private:
    static engine::Routine AuthorizationRoutine(AttService* service);

    IHostService& host_;
};
