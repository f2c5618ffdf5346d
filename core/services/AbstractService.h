#pragma once
// The base of every application and game service. OnInit sets Status to INITIALIZED when the
// service is ready; OnDestroy sets DESTROYED where the service keeps a final status at all.
#include "core/services/IService.h"

class AbstractService : public virtual IService {
public:
    ServiceStatus GetStatus() const override { return Status; }

protected:
    ServiceStatus Status = ServiceStatus::INITIALIZING;
};
