// The SDK stand-ins: each keeps the little state the game can observe and records every call.
#include <algorithm>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/engine/ResetRegistry.h"
#include "platform/sdk/AttributionSdk.h"
#include "platform/sdk/GameAnalyticsSdk.h"
#include "platform/sdk/NotificationScheduler.h"
#include "platform/sdk/PlatformSdk.h"
#include "platform/sdk/SdkRecorder.h"
#include "platform/sdk/SocialSdk.h"

namespace sdk {
namespace {

using Json = nlohmann::ordered_json;

// Registers `reset` once, on the first use of a stand-in.
void RegisterReset(const char* key, void (*reset)()) { engine::ResetRegistry::Register(key, reset); }

// ---- attribution ---------------------------------------------------------------------------
struct AttributionState {
    bool started = false;
    // Held without ownership: the code here neither calls nor deletes it, and Reset only forgets
    // the pointer.
    IConversionReceiver* receiver = nullptr;
};
// State is reached only through this accessor, so using it also registers its reset hook. Register
// runs on each access, even from Reset itself, so the registry has to accept a key it already
// knows. There is no mutex here, nor in the analytics, social and notification states: calls into
// each of them must not overlap between threads.
AttributionState& Attribution() {
    static AttributionState state;
    RegisterReset("sdk.attribution", &AttributionSdk::Reset);
    return state;
}

// ---- game analytics ------------------------------------------------------------------------
struct GameAnalyticsState {
    // Reset assigns a fresh GameAnalyticsState, so these initialisers are also what a reset brings
    // back.
    GameAnalyticsSdk::Settings settings{{{"Android", "0.1"}, {"iOS", "0.1"}}};
    bool initialized = false;
};
GameAnalyticsState& GameAnalytics() {
    static GameAnalyticsState state;
    RegisterReset("sdk.game_analytics", &GameAnalyticsSdk::Reset);
    return state;
}

// ---- social --------------------------------------------------------------------------------
struct SocialState {
    bool initialized = false;
    bool tracking = false;
};
SocialState& Social() {
    static SocialState state;
    RegisterReset("sdk.social", &SocialSdk::Reset);
    return state;
}

// ---- platform check and crash SDK (the check's continuation runs on worker threads) ---------
struct PlatformState {
    // Guards the other members, which worker threads can reach when a continuation calls back into
    // PlatformSdk or CrashSdk.
    std::mutex mutex;
    DependencyStatus result = DependencyStatus::Available;
    std::chrono::milliseconds delay{0};
    // Started threads stay here until WaitForChecks joins them. Destroying a joinable std::thread
    // ends the program, so they must be joined before this static is destroyed at exit.
    std::vector<std::thread> checks;
    std::map<std::string, std::string> customKeys;
};
// One state serves two hooks: PlatformSdk::Reset restores the check's settings and CrashSdk::Reset
// clears the custom keys. Neither does the other's part.
PlatformState& Platform() {
    static PlatformState state;
    RegisterReset("sdk.platform", &PlatformSdk::Reset);
    RegisterReset("sdk.crash", &CrashSdk::Reset);
    return state;
}

// ---- notifications -------------------------------------------------------------------------
struct NotificationState {
    std::vector<NotificationChannel> channels;
    std::vector<ScheduledNotification> scheduled;
    // Only Reset sets this back to 1. CancelAll leaves it alone, so ids are not reused after a
    // cancel.
    int nextId = 1;
    int reviews = 0;
};
NotificationState& Notifications() {
    static NotificationState state;
    RegisterReset("sdk.notifications", &NotificationScheduler::Reset);
    RegisterReset("sdk.review", &ReviewPrompt::Reset);
    return state;
}

}  // namespace

// ---- AttributionSdk ----------------------------------------------------------------------------
void AttributionSdk::InitSdk(const std::string& devKey, const std::string& appId, IConversionReceiver* receiver) {
    Attribution().receiver = receiver;
    // The key is a secret of the deployment: the record says only whether one was given.
    SdkRecorder::Record("attribution", "initSDK", {{"hasDevKey", !devKey.empty()}, {"appId", appId}});
}
void AttributionSdk::StartSdk() {
    Attribution().started = true;
    SdkRecorder::Record("attribution", "startSDK");
}
void AttributionSdk::SendEvent(const std::string& name, const Parameters& parameters) {
    // Starting from an object makes an empty parameter list record as {} and not as null.
    Json values = Json::object();
    // A repeated key keeps its first position but takes the last value: ("a","1"), ("a","2") is
    // recorded as {"a":"2"}.
    for (const auto& [key, value] : parameters) values[key] = value;
    SdkRecorder::Record("attribution", "sendEvent", {{"name", name}, {"parameters", values}});
}
void AttributionSdk::AFLog(const std::string& method, const std::string& text) {
    SdkRecorder::Record("attribution", "AFLog", {{"method", method}, {"text", text}});
}
bool AttributionSdk::isStarted() { return Attribution().started; }
IConversionReceiver* AttributionSdk::receiver() { return Attribution().receiver; }
void AttributionSdk::Reset() { Attribution() = AttributionState{}; }

// ---- GameAnalyticsSdk --------------------------------------------------------------------------
GameAnalyticsSdk::Settings& GameAnalyticsSdk::settings() { return GameAnalytics().settings; }
void GameAnalyticsSdk::Initialize() {
    GameAnalytics().initialized = true;
    Json builds = Json::object();
    // The object is keyed by platform, so of two entries with the same platform only the later
    // build is recorded.
    for (const PlatformEntry& entry : GameAnalytics().settings.platforms) builds[entry.platform] = entry.build;
    SdkRecorder::Record("game_analytics", "Initialize", {{"builds", builds}});
}
bool GameAnalyticsSdk::isInitialized() { return GameAnalytics().initialized; }
void GameAnalyticsSdk::Reset() { GameAnalytics() = GameAnalyticsState{}; }

// ---- SocialSdk ---------------------------------------------------------------------------------
bool SocialSdk::IsInitialized() { return Social().initialized; }
void SocialSdk::Init(std::function<void()> onInitComplete) {
    // The flag and the record come before the callback, so code inside it sees IsInitialized() as
    // true and its own calls are recorded after "Init".
    Social().initialized = true;
    SdkRecorder::Record("social", "Init");
    // An empty std::function throws when called, so a caller may pass none. A second Init runs its
    // callback again.
    if (onInitComplete) onInitComplete();
}
void SocialSdk::ActivateApp() { SdkRecorder::Record("social", "ActivateApp"); }
void SocialSdk::SetAdvertiserTrackingEnabled(bool enabled) {
    Social().tracking = enabled;
    SdkRecorder::Record("social", "SetAdvertiserTrackingEnabled", {{"enabled", enabled}});
}
bool SocialSdk::advertiserTrackingEnabled() { return Social().tracking; }
void SocialSdk::Reset() { Social() = SocialState{}; }

// ---- PlatformSdk -------------------------------------------------------------------------------
const char* DependencyStatusName(DependencyStatus status) {
    // Without a default case, compilers can warn when a new enumerator is not handled. The return
    // after the switch covers values outside the enum.
    switch (status) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableDisabled:
            return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid:
            return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission:
            return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdating:
            return "UnavailableUpdating";
        case DependencyStatus::UnavailableUpdaterequired:
            return "UnavailableUpdaterequired";
        case DependencyStatus::UnavailableOther:
            return "UnavailableOther";
    }
    return "UnavailableOther";
}

PlatformApp* PlatformApp::DefaultInstance() {
    // One static instance serves every call, so the pointer is never null and the caller must not
    // delete it.
    static PlatformApp app;
    return &app;
}

// The continuation runs without the platform mutex, so it may set results or custom keys. It must
// not call WaitForChecks or Reset, which could try to join the very thread it runs on, and an
// exception leaving it would end the program.
void PlatformSdk::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> continuation) {
    PlatformState& state = Platform();
    std::lock_guard lock(state.mutex);
    // Result and delay are copied at the start, so a later SetCheckResult or SetCheckDelay affects
    // only checks started after it.
    const DependencyStatus result = state.result;
    const auto delay = state.delay;
    // Recorded before the thread exists, so the start comes before "DependencyCheckCompleted" in
    // the record. The recorder's mutex is taken inside the platform mutex here; keep that order
    // elsewhere.
    SdkRecorder::Record("platform", "CheckAndFixDependenciesAsync");
    state.checks.emplace_back([result, delay, continuation = std::move(continuation)] {
        if (delay.count() > 0) std::this_thread::sleep_for(delay);
        // Recorded ahead of the continuation, so the calls it makes follow the completion in the
        // record.
        SdkRecorder::Record("platform", "DependencyCheckCompleted", {{"result", DependencyStatusName(result)}});
        if (continuation) continuation(result);
    });
}
void PlatformSdk::SetCheckResult(DependencyStatus status) {
    PlatformState& state = Platform();
    std::lock_guard lock(state.mutex);
    state.result = status;
}
void PlatformSdk::SetCheckDelay(std::chrono::milliseconds delay) {
    PlatformState& state = Platform();
    std::lock_guard lock(state.mutex);
    state.delay = delay;
}
void PlatformSdk::WaitForChecks() {
    PlatformState& state = Platform();
    std::vector<std::thread> checks;
    {
        std::lock_guard lock(state.mutex);
        // The threads are taken out under the lock and joined after it is released. A continuation
        // may need the same mutex, for example in SetCustomKey, and joining while holding it would
        // deadlock. A check started during the wait lands in the emptied list and is not waited
        // for.
        checks.swap(state.checks);
    }
    for (std::thread& check : checks)
        if (check.joinable()) check.join();
}
void PlatformSdk::Reset() {
    // Must come before the lock below, since WaitForChecks takes the same non-recursive mutex.
    WaitForChecks();
    PlatformState& state = Platform();
    std::lock_guard lock(state.mutex);
    state.result = DependencyStatus::Available;
    state.delay = std::chrono::milliseconds(0);
}

// ---- CrashSdk ----------------------------------------------------------------------------------
void CrashSdk::SetCustomKey(const std::string& key, const std::string& value) {
    {
        // The inner block releases the platform mutex before the recorder takes its own.
        PlatformState& state = Platform();
        std::lock_guard lock(state.mutex);
        state.customKeys[key] = value;
    }
    SdkRecorder::Record("crash", "SetCustomKey", {{"key", key}, {"value", value}});
}
void CrashSdk::Log(const std::string& message) { SdkRecorder::Record("crash", "Log", {{"message", message}}); }
void CrashSdk::RecordException(const std::string& message, const std::string& stackTrace) {
    SdkRecorder::Record("crash", "RecordException", {{"message", message}, {"stackTrace", stackTrace}});
}
std::map<std::string, std::string> CrashSdk::customKeys() {
    PlatformState& state = Platform();
    std::lock_guard lock(state.mutex);
    // The copy is made under the lock, so the caller can walk it while other threads set keys.
    return state.customKeys;
}
void CrashSdk::Reset() {
    PlatformState& state = Platform();
    std::lock_guard lock(state.mutex);
    state.customKeys.clear();
}

// ---- NotificationScheduler and ReviewPrompt ----------------------------------------------------
void NotificationScheduler::RegisterChannel(const NotificationChannel& channel) {
    auto& channels = Notifications().channels;
    // Channels are unique by id. Registering a known id overwrites the entry in place, so it keeps
    // its position and the list does not grow.
    auto same = std::find_if(channels.begin(), channels.end(), [&](const auto& c) { return c.id == channel.id; });
    if (same != channels.end())
        *same = channel;
    else
        channels.push_back(channel);
    SdkRecorder::Record("notifications", "RegisterChannel",
                        {{"id", channel.id}, {"name", channel.name}, {"description", channel.description}});
}
int NotificationScheduler::Schedule(const ScheduledNotification& notification) {
    NotificationState& state = Notifications();
    state.scheduled.push_back(notification);
    // The first call returns 1 and leaves 2 for the next. The id goes to the caller and the record
    // but is not stored with the notification.
    const int id = state.nextId++;
    // A missing badge is recorded as null, which keeps it apart from a badge of 0.
    Json args = {{"id", id},
                 {"title", notification.title},
                 {"body", notification.body},
                 {"deliveryTime", notification.deliveryTime.ToString()},
                 {"badgeNumber", notification.badgeNumber ? Json(*notification.badgeNumber) : Json()},
                 {"reschedule", notification.reschedule},
                 {"channelId", notification.channelId},
                 {"smallIcon", notification.smallIcon},
                 {"largeIcon", notification.largeIcon}};
    SdkRecorder::Record("notifications", "Schedule", std::move(args));
    return id;
}
void NotificationScheduler::CancelAll() {
    Notifications().scheduled.clear();
    SdkRecorder::Record("notifications", "CancelAll");
}
// Leaves the scheduled list as it is; only CancelAll and Reset empty it.
void NotificationScheduler::DismissAll() { SdkRecorder::Record("notifications", "DismissAll"); }
std::vector<NotificationChannel> NotificationScheduler::channels() { return Notifications().channels; }
std::vector<ScheduledNotification> NotificationScheduler::scheduled() { return Notifications().scheduled; }
void NotificationScheduler::Reset() {
    // Members are cleared one by one because `reviews` shares this state and belongs to
    // ReviewPrompt::Reset; assigning a fresh state would wipe it too.
    NotificationState& state = Notifications();
    state.channels.clear();
    state.scheduled.clear();
    state.nextId = 1;
}

bool ReviewPrompt::RequestReview() {
    ++Notifications().reviews;
    SdkRecorder::Record("review", "RequestReview");
    // The prompt always counts as shown, so callers never meet a refusal here.
    return true;
}
int ReviewPrompt::requests() { return Notifications().reviews; }
void ReviewPrompt::Reset() { Notifications().reviews = 0; }

}  // namespace sdk
