/*
 * Runs each review request as a coroutine on the host: get a review info, wait, launch the flow
 * with it, wait again. The service makes the manager and attaches the routine, then returns
 * without waiting. The info travels through a shared optional, which the routine fills before the
 * launch and empties after it.
 */
#include "services/rate/RateService.h"

#include <utility>

#include "platform/engine/Routine.h"
#include "platform/sdk/NotificationScheduler.h"

std::shared_ptr<ReviewOperation> ReviewManager::RequestReviewFlow() {
    auto operation = std::make_shared<ReviewOperation>();
    // The counter is static, so ids run on across managers: the first request gets 1, the next 2,
    // even though each has its own manager.
    operation->info = ReviewInfo{nextRequestId_++};
    operation->isDone = true;
    return operation;
}

std::shared_ptr<ReviewOperation> ReviewManager::LaunchReviewFlow(const ReviewInfo&) {
    auto operation = std::make_shared<ReviewOperation>();
    // A refusal still ends with isDone set, since the waiting routine resumes on that flag alone.
    if (!sdk::ReviewPrompt::RequestReview()) operation->error = "The review flow could not be shown";
    operation->isDone = true;
    return operation;
}

namespace {

// Both parameters are taken by value, so the coroutine frame owns them through each suspension.
engine::Routine ReviewRoutine(std::unique_ptr<IReviewManager> manager,
                              std::shared_ptr<std::optional<ReviewInfo>> kept) {
    // This local keeps the operation alive during the wait, whose lambda holds only a raw pointer
    // to it.
    std::shared_ptr<ReviewOperation> request = manager->RequestReviewFlow();
    // Named waits: this compiler mishandles temporaries inside co_await expressions.
    engine::WaitUntil requested([operation = request.get()] { return operation->isDone; });
    co_await requested;
    // A request that fails, or succeeds without an info, ends here with the slot untouched.
    if (!request->error.empty() || !request->info) co_return;
    *kept = request->info;
    std::shared_ptr<ReviewOperation> launch = manager->LaunchReviewFlow(*request->info);
    engine::WaitUntil launched([operation = launch.get()] { return operation->isDone; });
    co_await launched;
    kept->reset();
}

}  // namespace

RateService::RateService(IHostService& host, ManagerFactory makeManager)
    : host_(host), makeManager_(std::move(makeManager)) {
    // An empty factory is replaced here, so RequestReview can call makeManager_ without testing
    // it.
    if (!makeManager_) makeManager_ = [] { return std::make_unique<ReviewManager>(); };
}

void RateService::RequestReview() { host_.AttachRoutine(ReviewRoutine(makeManager_(), reviewInfo_)); }
