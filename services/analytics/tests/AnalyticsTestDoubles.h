/*
 * Keeps what the code under test stores or sends in plain containers that a test can read, fill
 * and clear directly. Typed values set through the persistence interface arrive in SetJson, so the
 * map holds JSON text such as "2" or "true". The adapter appends its events to a vector that the
 * test owns. The audio tests use the persistence double too.
 */
#pragma once
// Small doubles shared by the analytics tests: an in-memory core persistence, a fixed tracking
// status and an adapter that records what reaches it (the recording service is the tests' of
// every folder).
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/persistence/ICorePersistenceService.h"
#include "core/services/AbstractService.h"
#include "services/analytics/IAnalyticsAdapter.h"
#include "services/analytics/IAnalyticsService.h"
#include "services/analytics/IAttService.h"
#include "services/analytics/testing/RecordingAnalytics.h"

class MemoryCorePersistence : public AbstractService, public ICorePersistenceService {
public:
    void OnInit() override { Status = ServiceStatus::INITIALIZED; }
    void OnDestroy() override {}
    bool Has(const std::string& key) override { return values.count(key) > 0; }
    void Remove(const std::string& key) override { values.erase(key); }
    void Save(bool) override {}
    // A missing key gives no value at all, which keeps it distinct from a key stored with empty
    // text.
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

class RecordingAdapter : public IAnalyticsAdapter {
public:
    explicit RecordingAdapter(std::vector<RecordedEvent>& events) : events_(events) {}
    void Initialize() override { ++initialized; }
    void TrackCustomEvent(const std::string& eventName, AnalyticsEventData& eventData) override {
        // Stores a copy, so later changes to the caller's dictionary do not alter the record. The
        // last value tells custom events (false) from those of TrackMMPEvent (true).
        events_.push_back({eventName, eventData, false});
    }
    void TrackMMPEvent(const std::string& eventName) override { events_.push_back({eventName, {}, true}); }
    int initialized = 0;

private:
    // Not owned: the vector must outlive the adapter, and a test that clears it also drops what
    // the adapter recorded.
    std::vector<RecordedEvent>& events_;
};
