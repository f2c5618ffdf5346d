#pragma once
// The one door through which the game reports analytics.
#include <string>

#include "core/services/IService.h"
#include "services/analytics/AnalyticsValue.h"

class AnalyticsSettings;

class IAnalyticsService : public virtual IService {
public:
    // Completes `eventData` with the global payload (a fresh dictionary when none is given; the
    // caller's dictionary receives the values) and sends it to every adapter.
    virtual void TrackCustomEvent(const std::string& eventName, AnalyticsEventData* eventData) = 0;
    void TrackCustomEvent(const std::string& eventName, AnalyticsEventData&& eventData) {
        TrackCustomEvent(eventName, &eventData);
    }
    virtual void TrackMMPEvent(const std::string& eventName) = 0;
    virtual void AddToPayload(const std::string& key, PayloadProvider provider) = 0;
    virtual const PayloadTable& GetPayload() const = 0;
    virtual AnalyticsSettings* GetSettings() = 0;
    virtual int32_t GetEventIndex() = 0;
    virtual int32_t GetSessionIndex() = 0;
    virtual float GetSessionDuration() = 0;
    virtual float GetTotalDuration() = 0;
};
