#pragma once
// The game's door to the platform's native review prompt.
#include <memory>

#include "core/services/AbstractService.h"
#include "services/rate/IRateService.h"

class ConfigContext;
class MetaContext;

class RateHandlerService : public AbstractService {
public:
    explicit RateHandlerService(std::shared_ptr<IRateService> rateService);

    // Takes the meta and config contexts of the shared root.
    void OnInit() override;
    void OnDestroy() override { Status = ServiceStatus::DESTROYED; }

    // Logs the request, then asks the rating service for the review prompt.
    void TriggerRate();

private:
    std::shared_ptr<IRateService> rateService;
    MetaContext* metaContext = nullptr;
    ConfigContext* configContext = nullptr;
};
