#pragma once
// An analytics service for tests that records every event, with the payload values added, in
// order, and sends nothing.
#include <string>
#include <vector>

#include "core/services/AbstractService.h"
#include "services/analytics/IAnalyticsService.h"

struct RecordedEvent {
    std::string name;
    AnalyticsEventData data;
    bool mmp = false;
};

// An analytics service that records every event with the payload values added, in order.
class RecordingAnalytics : public AbstractService, public IAnalyticsService {
public:
    void OnInit() override { Status = ServiceStatus::INITIALIZED; }
    void OnDestroy() override {}
    using IAnalyticsService::TrackCustomEvent;
    void TrackCustomEvent(const std::string& eventName, AnalyticsEventData* eventData) override {
        AnalyticsEventData data = eventData != nullptr ? *eventData : AnalyticsEventData{};
        for (const auto& [key, provider] : payload) data[key] = provider();
        events.push_back({eventName, data, false});
    }
    void TrackMMPEvent(const std::string&) override {}
    void AddToPayload(const std::string& key, PayloadProvider provider) override {
        if (payload.find(key) == payload.end()) payload[key] = std::move(provider);
    }
    const PayloadTable& GetPayload() const override { return payload; }
    AnalyticsSettings* GetSettings() override { return nullptr; }
    int32_t GetEventIndex() override { return 0; }
    int32_t GetSessionIndex() override { return 0; }
    float GetSessionDuration() override { return 0; }
    float GetTotalDuration() override { return 0; }

    PayloadTable payload;
    std::vector<RecordedEvent> events;
};
