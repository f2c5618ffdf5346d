#pragma once
// The tracking-authorisation status as the analytics payload and the social adapter read it.
#include "core/services/IService.h"
#include "platform/engine/Event.h"

enum class AttStatus {
    NOT_DETERMINED = 0,
    RESTRICTED = 1,
    DENIED = 2,
    AUTHORIZED = 3
};

const char* AttStatusName(AttStatus status);

class IAttService : public virtual IService {
public:
    using Handler = engine::Event<AttStatus>::Listener;
    virtual void AddOnAuthorizationTracked(Handler handler) = 0;
    virtual void RemoveOnAuthorizationTracked(const Handler& handler) = 0;
    virtual AttStatus GetAuthorizationTrackingStatus() = 0;
};
