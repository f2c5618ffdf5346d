#pragma once
// Small doubles shared by the analytics tests: an in-memory core persistence, a fixed tracking
// status and an adapter that records what reaches it.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/persistence/ICorePersistenceService.h"
#include "core/services/AbstractService.h"
#include "services/analytics/IAnalyticsAdapter.h"
#include "services/analytics/IAnalyticsService.h"
#include "services/analytics/IAttService.h"

class MemoryCorePersistence : public AbstractService, public ICorePersistenceService {
public:
    void OnInit() override { Status = ServiceStatus::INITIALIZED; }
    void OnDestroy() override {}
    bool Has(const std::string& key) override { return values.count(key) > 0; }
    void Remove(const std::string& key) override { values.erase(key); }
    void Save(bool) override {}
    std::optional<std::string> GetJson(const std::string& key) override {
        auto it = values.find(key);
        if (it == values.end()) return std::nullopt;
        return it->second;
    }
    void SetJson(const std::string& key, std::string text) override { values[key] = std::move(text); }
    std::map<std::string, std::string> values;

protected:
    void OnUnreadable(const std::string&, const std::string&, const std::string&) override {}
};

class FixedAttService : public AbstractService, public IAttService {
public:
    void OnInit() override { Status = ServiceStatus::INITIALIZED; }
    void OnDestroy() override {}
    void AddOnAuthorizationTracked(Handler) override {}
    void RemoveOnAuthorizationTracked(const Handler&) override {}
    AttStatus GetAuthorizationTrackingStatus() override { return AttStatus::AUTHORIZED; }
};

struct RecordedEvent {
    std::string name;
    AnalyticsEventData data;
    bool mmp = false;
};

class RecordingAdapter : public IAnalyticsAdapter {
public:
    explicit RecordingAdapter(std::vector<RecordedEvent>& events) : events_(events) {}
    void Initialize() override { ++initialized; }
    void TrackCustomEvent(const std::string& eventName, AnalyticsEventData& eventData) override {
        events_.push_back({eventName, eventData, false});
    }
    void TrackMMPEvent(const std::string& eventName) override { events_.push_back({eventName, {}, true}); }
    int initialized = 0;

private:
    std::vector<RecordedEvent>& events_;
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
