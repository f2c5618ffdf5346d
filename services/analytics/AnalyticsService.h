#pragma once
// Completes every event with the global payload, hands it to the adapters in order, counts it with
// the persisted event index and logs it. Main thread only.
#include <memory>
#include <vector>

#include "core/persistence/ICorePersistenceService.h"
#include "core/services/AbstractService.h"
#include "core/services/IHostService.h"
#include "services/analytics/IAnalyticsAdapter.h"
#include "services/analytics/IAnalyticsService.h"
#include "services/analytics/IAttService.h"
#include "services/analytics/SessionManager.h"

class AnalyticsService : public AbstractService, public IAnalyticsService {
public:
    static constexpr const char* EVENT_INDEX = "event_index";

    // The adapters in the order attribution, game telemetry, social app events.
    AnalyticsService(ICorePersistenceService& corePersistence, IAttService& attService, IHostService& host,
                     std::vector<std::unique_ptr<IAnalyticsAdapter>> adapters);

    void OnInit() override;
    void OnDestroy() override;

    using IAnalyticsService::TrackCustomEvent;
    void TrackCustomEvent(const std::string& eventName, AnalyticsEventData* eventData) override;
    void TrackMMPEvent(const std::string& eventName) override;
    void AddToPayload(const std::string& key, PayloadProvider provider) override;
    const PayloadTable& GetPayload() const override { return payloadData; }
    AnalyticsSettings* GetSettings() override { return settings; }
    int32_t GetEventIndex() override { return eventIndex; }
    int32_t GetSessionIndex() override;
    float GetSessionDuration() override;
    float GetTotalDuration() override;

private:
    void AdvanceEventIndex();

    AnalyticsSettings* settings = nullptr;
    PayloadTable payloadData;
    std::vector<std::unique_ptr<IAnalyticsAdapter>> adapters;
    ICorePersistenceService& corePersistence;
    IHostService& host;
    IAttService& attService;
    std::unique_ptr<SessionManager> sessionManager;
    int32_t eventIndex = 1;
};
