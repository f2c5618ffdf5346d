/*
 * Counts play time frame by frame and decides whether a start or resume continues the stored
 * session or opens a new one. Pausing writes the counters and a timestamp to persistence; resuming
 * reads them back and compares the timestamp with the clock. A new session raises the index,
 * clears the session time, reports a login event and saves. The counters also feed the analytics
 * payload through functions that capture this object.
 */
#include "services/analytics/SessionManager.h"

#include <fmt/format.h>

#include "core/logging/Dbg.h"
#include "core/logging/LogColors.h"
#include "platform/engine/Clock.h"
#include "platform/engine/DeviceInfo.h"
#include "platform/engine/Time.h"

SessionManager::SessionManager(ICorePersistenceService& persistence, IAnalyticsService& analytics,
                               IHostService& hostService)
    : analyticsService(analytics), host(hostService), corePersistence(persistence) {
    host.AddUpdateListener(IHostService::Listener(this, [this] { OnUpdate(); }));
    host.AddPauseListener(IHostService::FlagListener(this, [this](bool paused) { OnPause(paused); }));
    // These entries are registered before SessionCheck because it may send the login event at
    // once, and that event has to carry them.
    analyticsService.AddToPayload(SESSION_INDEX, [this] { return AnalyticsValue(sessionIndex); });
    analyticsService.AddToPayload(SESSION_TIME, [this] { return AnalyticsValue(sessionTime); });
    analyticsService.AddToPayload(TOTAL_DURATION, [this] { return AnalyticsValue(totalDuration); });
    SessionCheck();
}

SessionManager::~SessionManager() {
    // The action is empty because it is never meant to run; the listener is identified by its
    // owner, this.
    host.RemoveUpdateListener(IHostService::Listener(this, [] {}));
    host.RemovePauseListener(IHostService::FlagListener(this, [](bool) {}));
}

void SessionManager::OnUpdate() {
    // Both counters grow by the same frame time, but only the session time is cleared by
    // NewSession.
    sessionTime += engine::Time::deltaTime();
    totalDuration += engine::Time::deltaTime();
}

void SessionManager::OnPause(bool paused) {
    if (paused)
        SessionSave();
    else
        SessionCheck();
}

void SessionManager::SessionCheck() {
    sessionIndex = corePersistence.Get<int32_t>(SESSION_INDEX, 0);
    sessionTime = corePersistence.Get<float>(SESSION_TIME, 0.0f);
    totalDuration = corePersistence.Get<float>(TOTAL_DURATION, 0.0f);
    // With no stored timestamp the minimum date makes the gap huge, so a first start opens session
    // 1.
    const engine::DateTime lastSave =
        corePersistence.Get<engine::DateTime>(LAST_SESSION_SAVE, engine::DateTime::MinValue());
    // The comparison is strict: a gap of exactly 1200 seconds recovers the session, 1201 starts a
    // new one.
    if ((engine::Clock::Now() - lastSave).TotalSeconds() > SESSION_THRESHOLD_TIME) {
        NewSession();
        Dbg::Log<SessionManager>(fmt::format("New session!  [{{index : {},{{time : {}}}]", sessionIndex, sessionTime),
                                 LogColors::ANALYTICS);
    } else {
        Dbg::Log<SessionManager>(
            fmt::format("Session recovered!  [{{index : {},{{time : {}}}]", sessionIndex, sessionTime),
            LogColors::ANALYTICS);
    }
}

void SessionManager::NewSession() {
    if (sessionIndex < INT32_MAX) ++sessionIndex;
    sessionTime = 0.0f;
    // The event is sent after the counters change so that its payload describes the new session.
    // With index 4 and time 300 stored, it reports index 5 and time 0, and the save then persists
    // those values.
    SendLoginEvent();
    SessionSave();
}

void SessionManager::SessionSave() {
    corePersistence.Set(SESSION_INDEX, sessionIndex);
    corePersistence.Set(SESSION_TIME, sessionTime);
    corePersistence.Set(TOTAL_DURATION, totalDuration);
    // SessionCheck measures the time away from this stamp, so it is renewed together with the
    // counters.
    corePersistence.Set(LAST_SESSION_SAVE, engine::Clock::Now());
}

void SessionManager::SendLoginEvent() {
    const engine::DeviceInfo& device = engine::DeviceInfo::Current();
    AnalyticsEventData data;
    data["battery_level"] = device.batteryLevel;
    data["battery_status"] = device.batteryStatus;
    data["device_model"] = device.deviceModel;
    data["device_type"] = device.deviceType;
    data["device_unique_identifier"] = device.deviceUniqueIdentifier;
    // The casts select the int32_t alternative of AnalyticsValue, which ToText prints as a plain
    // decimal.
    data["graphics_memory_size"] = static_cast<int32_t>(device.graphicsMemorySize);
    data["operating_system"] = device.operatingSystem;
    data["system_memory_size"] = static_cast<int32_t>(device.systemMemorySize);
    // The call also writes the payload values into data, after the device fields, and advances the
    // event index.
    analyticsService.TrackCustomEvent(LOGIN, &data);
}

void SessionManager::OnDestroy() { SessionSave(); }
