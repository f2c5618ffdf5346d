#pragma once
// The play-session bookkeeping: session index, time in the current session and total play time,
// kept in the core persistence. A session begins (with a "login" event) when the application
// starts or resumes more than SESSION_THRESHOLD_TIME seconds after the session was last saved.
#include <string>

#include "core/persistence/ICorePersistenceService.h"
#include "core/services/IHostService.h"
#include "services/analytics/IAnalyticsService.h"

class SessionManager {
public:
    static constexpr const char* SESSION_INDEX = "session_index";
    static constexpr const char* SESSION_TIME = "session_time";
    static constexpr const char* TOTAL_DURATION = "total_duration";
    static constexpr const char* LAST_SESSION_SAVE = "session_save";
    static constexpr const char* LOGIN = "login";
    static constexpr double SESSION_THRESHOLD_TIME = 1200.0;

    // Hooks the host's frame and pause, registers the session payload and runs the session check.
    SessionManager(ICorePersistenceService& corePersistence, IAnalyticsService& analyticsService, IHostService& host);
    // Takes the frame and pause listeners off the host, which may outlive the manager.
    ~SessionManager();
    SessionManager(const SessionManager&) = delete;
    SessionManager& operator=(const SessionManager&) = delete;

    int32_t GetSessionIndex() const { return sessionIndex; }
    float GetSessionDuration() const { return sessionTime; }
    float GetTotalDuration() const { return totalDuration; }
    void NewSession();
    void SessionCheck();
    void SessionSave();
    void SendLoginEvent();
    void OnDestroy();

private:
    void OnUpdate();
    void OnPause(bool paused);

    IAnalyticsService& analyticsService;
    IHostService& host;
    ICorePersistenceService& corePersistence;
    int32_t sessionIndex = 0;
    float sessionTime = 0.0f;
    float totalDuration = 0.0f;
};
