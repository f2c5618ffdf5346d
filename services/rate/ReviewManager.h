#pragma once
// The review prompt as the platform offers it: an asynchronous review-flow request that yields a
// review info or an error, and an asynchronous launch of the flow with that info.
#include <memory>
#include <optional>
#include <string>

struct ReviewInfo {
    int requestId = 0;
};

// One asynchronous step; done once isDone is set, failed when error is not empty.
struct ReviewOperation {
    bool isDone = false;
    std::string error;
    std::optional<ReviewInfo> info;
};

class IReviewManager {
public:
    virtual ~IReviewManager() = default;
    virtual std::shared_ptr<ReviewOperation> RequestReviewFlow() = 0;
    virtual std::shared_ptr<ReviewOperation> LaunchReviewFlow(const ReviewInfo& info) = 0;
};

// Over the platform's review prompt; both steps complete at once.
class ReviewManager : public IReviewManager {
public:
    std::shared_ptr<ReviewOperation> RequestReviewFlow() override;
    std::shared_ptr<ReviewOperation> LaunchReviewFlow(const ReviewInfo& info) override;

private:
    static inline int nextRequestId_ = 1;
};
