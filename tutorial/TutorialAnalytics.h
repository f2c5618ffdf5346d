#pragma once
// The tutorial's sender of analytics events, over the application's analytics service, which must
// outlive it. The events come with the tutorial's flows.
class IAnalyticsService;

class TutorialAnalytics {
public:
    explicit TutorialAnalytics(IAnalyticsService& analyticsService) : analyticsService_(analyticsService) {}

    IAnalyticsService& analyticsService() const { return analyticsService_; }

private:
    IAnalyticsService& analyticsService_;
};
