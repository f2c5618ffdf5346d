/*
 * Adds the registered payload values to custom events, passes them to the adapters and numbers
 * them with a persisted index. OnInit starts the adapters, registers the payload and only then
 * builds the SessionManager, whose constructor may send a login event straight back through
 * TrackCustomEvent. Payload entries are stored as functions, so they are evaluated again for an
 * event that lacks their key. MMP events take a shorter path, with no payload and no effect on the
 * index.
 */
#include "services/analytics/AnalyticsService.h"

#include <climits>

#include <fmt/format.h>

#include "core/logging/Dbg.h"
#include "core/logging/LogColors.h"
#include "core/services/CoreSettings.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"
#include "services/analytics/AnalyticsSettings.h"

namespace {

// The local zone written as its offset from UTC ("UTC+02:00"): the stand-in has no zone names.
std::string LocalZoneName() {
    // The offset is asked for the current moment, so it follows daylight saving changes.
    const engine::TimeSpan offset = engine::LocalTimeZone::UtcOffset(engine::Clock::UtcNow());
    const int64_t minutes = static_cast<int64_t>(offset.TotalMinutes());
    // The sign is split off before dividing, since / and % would both carry it. An offset of -210
    // minutes has magnitude 210, giving 3 and 30, hence "UTC-03:30".
    const int64_t magnitude = minutes < 0 ? -minutes : minutes;
    return fmt::format("UTC{}{:02}:{:02}", minutes < 0 ? '-' : '+', magnitude / 60, magnitude % 60);
}

// The build number of the core settings as an int32; 0 when the settings are missing or it does
// not parse.
int32_t ParseBuildNumber() {
    CoreSettings* core = CoreSettings::Instance();
    if (!core) return 0;
    try {
        size_t used = 0;
        const long value = std::stol(core->buildNumber, &used);
        // stol stops at the first character it cannot use: "12a" yields 12 with used = 2 against a
        // size of 3, so the result is 0. The range test matters where long is 64 bits wide. Text
        // without digits, or beyond long, throws and ends in the catch below.
        if (used != core->buildNumber.size() || value < INT32_MIN || value > INT32_MAX) return 0;
        return static_cast<int32_t>(value);
    } catch (const std::exception&) {
        return 0;
    }
}

}  // namespace

AnalyticsService::AnalyticsService(ICorePersistenceService& persistence, IAttService& att,
                                   IHostService& hostService, std::vector<std::unique_ptr<IAnalyticsAdapter>> adapterList)
    : adapters(std::move(adapterList)), corePersistence(persistence), host(hostService), attService(att) {
    settings = AnalyticsSettings::Instance();
    // A missing asset is only logged; construction goes on and GetSettings then returns null.
    if (!settings) engine::Log::Error("Could not find Orvel Analytics Settings at Resources/OrvelAnalyticsSettings");
    eventIndex = corePersistence.Get<int32_t>(EVENT_INDEX, 1);
}

void AnalyticsService::OnInit() {
    for (auto& adapter : adapters) adapter->Initialize();
    const int32_t buildNumber = ParseBuildNumber();
    // The build number is parsed once and captured by value, unlike the status, index and time
    // entries below, which are read afresh when an event is sent.
    AddToPayload("build_no", [buildNumber] { return AnalyticsValue(buildNumber); });
    AddToPayload("is_prod", [] { return AnalyticsValue(true); });
    AddToPayload("att_status", [this] {
        return AnalyticsValue(std::string(AttStatusName(attService.GetAuthorizationTrackingStatus())));
    });
    AddToPayload(EVENT_INDEX, [this] { return AnalyticsValue(eventIndex); });
    AddToPayload("local_timestamp", [] { return AnalyticsValue(engine::Clock::Now()); });
    AddToPayload("user_tz", [] { return AnalyticsValue(LocalZoneName()); });
    // This must follow the adapter start-up and the entries above, because a login event sent from
    // the constructor needs both.
    sessionManager = std::make_unique<SessionManager>(corePersistence, *this, host);
    Status = ServiceStatus::INITIALIZED;
}

void AnalyticsService::OnDestroy() {
    // The manager is null if OnInit never ran, and then there is no session to save.
    if (sessionManager) sessionManager->SessionSave();
    Status = ServiceStatus::DESTROYED;
}

void AnalyticsService::AddToPayload(const std::string& key, PayloadProvider provider) {
    // The first provider registered for a key wins. An empty function is refused because calling
    // it would throw.
    if (payloadData.find(key) != payloadData.end() || !provider) return;
    // This call only supplies the log text; the function itself is stored. A provider must
    // therefore be callable already at registration.
    const AnalyticsValue value = provider();
    Dbg::Log<AnalyticsService>("Payload added=> [" + key + " " + AnalyticsValueExtensions::ToText(value) + "]",
                               LogColors::ANALYTICS);
    payloadData.emplace(key, std::move(provider));
}

void AnalyticsService::TrackCustomEvent(const std::string& eventName, AnalyticsEventData* eventData) {
    AnalyticsEventData fresh;
    AnalyticsEventData& data = eventData ? *eventData : fresh;
    for (const auto& [key, provider] : payloadData)
        if (data.find(key) == data.end()) data.emplace(key, provider());
    for (auto& adapter : adapters) adapter->TrackCustomEvent(eventName, data);
    // Advancing after the send means the event carries the index as it was before: with nothing
    // stored, the first event reports 1 and 2 is then persisted.
    AdvanceEventIndex();
    if (!Dbg::isLoggable) return;
    std::string parameters;
    for (const auto& [key, value] : data) {
        if (!parameters.empty()) parameters += ", ";
        parameters += "{" + key + " : " + AnalyticsValueExtensions::ToText(value) + "}";
    }
    Dbg::Log<AnalyticsService>("Send Custom => [Name : " + eventName + "] ,[Parameters: " + parameters + "]",
                               LogColors::ANALYTICS);
}

void AnalyticsService::AdvanceEventIndex() {
    // The index stays at its maximum, as incrementing further would overflow a signed integer.
    if (eventIndex == INT32_MAX) return;
    ++eventIndex;
    corePersistence.Set(EVENT_INDEX, eventIndex);
}

void AnalyticsService::TrackMMPEvent(const std::string& eventName) {
    for (auto& adapter : adapters) adapter->TrackMMPEvent(eventName);
    Dbg::Log<AnalyticsService>("Send MMP => [Name : " + eventName + "]", LogColors::ANALYTICS);
}

// The pointer is still null while the manager's constructor runs, so these getters return zero
// during a login event sent from there. The session payload entries read the manager directly and
// already have its real values.
int32_t AnalyticsService::GetSessionIndex() { return sessionManager ? sessionManager->GetSessionIndex() : 0; }
float AnalyticsService::GetSessionDuration() { return sessionManager ? sessionManager->GetSessionDuration() : 0.0f; }
float AnalyticsService::GetTotalDuration() { return sessionManager ? sessionManager->GetTotalDuration() : 0.0f; }
