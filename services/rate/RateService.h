#pragma once
// Shows the platform's in-app review flow. Each request runs as its own routine on the host with a
// fresh review manager; requests are independent and may overlap.
#include <functional>
#include <memory>
#include <optional>

#include "core/services/AbstractService.h"
#include "core/services/IHostService.h"
#include "services/rate/IRateService.h"
#include "services/rate/ReviewManager.h"

class RateService : public AbstractService, public IRateService {
public:
    using ManagerFactory = std::function<std::unique_ptr<IReviewManager>()>;

    // `makeManager` makes the review manager of each request (the platform's by default).
    explicit RateService(IHostService& host, ManagerFactory makeManager = {});

    void OnInit() override { Status = ServiceStatus::INITIALIZED; }
    void OnDestroy() override { Status = ServiceStatus::DESTROYED; }
    void RequestReview() override;

    // The review info of the request in progress, if any.
    const std::optional<ReviewInfo>& reviewInfo() const { return *reviewInfo_; }

private:
    IHostService& host_;
    ManagerFactory makeManager_;
    // Shared with the running routines, which may outlive the service.
    std::shared_ptr<std::optional<ReviewInfo>> reviewInfo_ = std::make_shared<std::optional<ReviewInfo>>();
};
