#pragma once
// One analytics SDK as the analytics service sees it.
#include <string>

#include "services/analytics/AnalyticsValue.h"

class IAnalyticsAdapter {
public:
    virtual ~IAnalyticsAdapter() = default;
    virtual void Initialize() = 0;
    virtual void TrackCustomEvent(const std::string& eventName, AnalyticsEventData& eventData) = 0;
    virtual void TrackMMPEvent(const std::string& eventName) = 0;
};
