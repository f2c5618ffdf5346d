#pragma once
// The tutorial's sender of analytics events, over the application's analytics service, which must
// outlive it.
#include <string>

class IAnalyticsService;

class ITutorialAnalytics {
public:
    virtual ~ITutorialAnalytics() = default;
    virtual void SendTutorialStepEvent(std::string flowId, std::string stepId, int index) = 0;
};

class TutorialAnalytics : public ITutorialAnalytics {
public:
    static constexpr const char* EVENT = "tutorial_complete";

    explicit TutorialAnalytics(IAnalyticsService& analyticsService) : analyticsService_(analyticsService) {}

    // "tutorial_complete" with "tutorial_flow_id", "tutorial_step_id" and "tutorial_index", in order.
    void SendTutorialStepEvent(std::string flowId, std::string stepId, int index) override;

    IAnalyticsService& analyticsService() const { return analyticsService_; }

private:
    IAnalyticsService& analyticsService_;
};
