/*
 * Logs and forwards the review request to the injected rate service, whose pointer is set at
 * construction, so a request does not depend on the contexts OnInit takes.
 */
#include "core/handlers/RateHandlerService.h"

#include <utility>

#include "core/logging/Dbg.h"
#include "ecs/events/Contexts.h"

RateHandlerService::RateHandlerService(std::shared_ptr<IRateService> rate)
    : rateService(std::move(rate)) {}

void RateHandlerService::OnInit() {
    metaContext = &Contexts::sharedInstance().meta();
    configContext = &Contexts::sharedInstance().config();
    Status = ServiceStatus::INITIALIZED;
}

void RateHandlerService::TriggerRate() {
    Dbg::Log<RateHandlerService>("Show Native Rate Popup");
    rateService->RequestReview();
}
