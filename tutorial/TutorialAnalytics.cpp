/*
 * Packs the flow id, step id and index into one event and passes it to the analytics service.
 */
#include "tutorial/TutorialAnalytics.h"

#include "services/analytics/IAnalyticsService.h"

void TutorialAnalytics::SendTutorialStepEvent(std::string flowId, std::string stepId, int index) {
    AnalyticsEventData data;
    data["tutorial_flow_id"] = std::move(flowId);
    data["tutorial_step_id"] = std::move(stepId);
    data["tutorial_index"] = index;
    analyticsService_.TrackCustomEvent(EVENT, &data);
}
