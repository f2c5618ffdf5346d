/*
 * Replaces the analytics, audio, notification and rate services with doubles that record the calls
 * the tests care about in public vectors and counters. A test hands a double to a handler, drives
 * the handler and then compares what was recorded. Nothing is reset between calls, so a test that
 * wants a fresh count clears the vectors itself. The remaining operations return fixed answers and
 * leave no trace.
 */
#pragma once
// Recording stand-ins for the platform services the handlers talk to.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/services/AbstractService.h"
#include "services/analytics/tests/AnalyticsTestDoubles.h"
#include "services/audio/IAudioService.h"
#include "services/notifications/INotification.h"
#include "services/rate/IRateService.h"

// The recording analytics double with a settable session index and attribution events recorded.
class SessionAnalytics : public RecordingAnalytics {
public:
    // The last field marks the event as attribution; it joins the same list as the others, so a
    // test can check the order between both kinds.
    void TrackMMPEvent(const std::string& eventName) override { events.push_back({eventName, {}, true}); }
    int32_t GetSessionIndex() override { return sessionIndex; }
    // 1 stands for the first session, in which the first-time events are sent.
    int32_t sessionIndex = 1;
};

// One call that reached the audio service: the operation, the key, the group index and the levels.
struct AudioCall {
    std::string operation;
    std::string key;
    // Stays 0 for a plain effect and is -1 for a random group member; otherwise it is the index
    // asked for.
    int index = 0;
    float volume = 0;
    float pitch = 0;
    // Compares the floats exactly, so an expected call must use the same literals as the request,
    // such as 0.9f.
    bool operator==(const AudioCall&) const = default;
};

// Records registrations and one-shot effects in the order they arrive.
class RecordingAudio : public AbstractService, public IAudioService {
public:
    void OnInit() override { Status = ServiceStatus::INITIALIZED; }
    void OnDestroy() override {}
    void RegisterAudios(const std::vector<std::string>& audioList,
                        const std::map<std::string, std::vector<std::string>>* audioGroupDictionary) override {
        registered.push_back(audioList);
        // A copy is kept because the pointer need not stay valid after the call. Null becomes no
        // value, which keeps it distinct from an empty map.
        groups.push_back(audioGroupDictionary == nullptr ? std::nullopt : std::optional(*audioGroupDictionary));
    }
    // Music and loop calls report success but are not recorded, so an empty `calls` says nothing
    // about them.
    bool PlayMusic(const std::string&, float) override { return true; }
    bool StopMusic() override { return true; }
    bool PauseMusic() override { return true; }
    bool UnPauseMusic() override { return true; }
    bool EnableMusic(bool) override { return true; }
    bool IsMusicEnabled() override { return true; }
    bool PlayEffect(const std::string& clipKey, float volume, float pitch) override {
        calls.push_back({"PlayEffect", clipKey, 0, volume, pitch});
        return true;
    }
    bool PlayRandomEffectFromGroup(const std::string& groupKey, float volume, float pitch) override {
        calls.push_back({"PlayRandomEffectFromGroup", groupKey, -1, volume, pitch});
        return true;
    }
    bool PlayEffectFromGroup(const std::string& groupKey, int clipIndex, float volume, float pitch) override {
        calls.push_back({"PlayEffectFromGroup", groupKey, clipIndex, volume, pitch});
        return true;
    }
    bool PlayLoopEffect(const std::string&, float, float) override { return true; }
    bool StopLoopEffect(const std::string&, float, float) override { return true; }
    bool EnableEffects(bool) override { return true; }
    bool IsEffectsEnabled() override { return true; }

    // Entry i here and entry i of `groups` come from the same registration call.
    std::vector<std::vector<std::string>> registered;
    std::vector<std::optional<std::map<std::string, std::vector<std::string>>>> groups;
    std::vector<AudioCall> calls;
};

// The fields stand in the order of SendNotification's parameters, since the double fills them by
// position; moving one means changing both.
struct SentNotification {
    std::string title;
    std::string body;
    engine::DateTime deliveryTime;
    std::optional<int> badgeNumber;
    bool reschedule = false;
    std::string channelId;
    std::string smallIcon;
    std::string largeIcon;
};

class RecordingNotification : public AbstractService, public INotification {
public:
    void OnInit() override { Status = ServiceStatus::INITIALIZED; }
    void OnDestroy() override {}
    void SendNotification(const std::string& title, const std::string& body, engine::DateTime deliveryTime,
                          std::optional<int> badgeNumber, bool reschedule, const std::string& channelId,
                          const std::string& smallIcon, const std::string& largeIcon) override {
        sent.push_back({title, body, deliveryTime, badgeNumber, reschedule, channelId, smallIcon, largeIcon});
        // `sent` is the full history, while this list holds only what is still pending after the
        // last cancel.
        scheduled.push_back(title);
    }
    void CancelAllNotifications() override {
        // Cancelling empties the pending titles but leaves `sent` alone, so a test can count sends
        // across several pauses.
        ++cancels;
        scheduled.clear();
    }
    // Counted apart from cancels, so a test can see that both were called.
    void DismissAllNotifications() override { ++dismissals; }
    void EnableNotifications(bool) override {}
    bool isNotificationsEnable() override { return true; }
    // There is no manager behind the double, so code under test must not dereference this.
    LocalNotificationManager* GetNotificationManager() override { return nullptr; }

    std::vector<SentNotification> sent;
    // The titles scheduled since the last cancel.
    std::vector<std::string> scheduled;
    int cancels = 0;
    int dismissals = 0;
};

class RecordingRate : public AbstractService, public IRateService {
public:
    void OnInit() override { Status = ServiceStatus::INITIALIZED; }
    void OnDestroy() override {}
    void RequestReview() override { ++requests; }
    int requests = 0;
};
