#pragma once
// The contract of every long-lived service. Service interfaces derive from IService virtually
// (class IPersistenceService : public virtual IService), so that a class built on AbstractService
// and one or more such interfaces holds a single IService.
#include "core/services/ServiceStatus.h"

class IService {
public:
    virtual ~IService() = default;
    // Starts initialising; the service reports readiness through its status, at once or later.
    virtual void OnInit() = 0;
    // Releases what the service holds.
    virtual void OnDestroy() = 0;
    virtual ServiceStatus GetStatus() const = 0;
};
