#pragma once
// Stand-in for the phone's local-notification scheduler and its review prompt: channels,
// scheduled and shown notifications are kept and recorded; nothing reaches the desktop.
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/DateTime.h"

namespace sdk {

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
};

struct ScheduledNotification {
    std::string title;
    std::string body;
    engine::DateTime deliveryTime;
    std::optional<int> badgeNumber;
    bool reschedule = false;
    std::string channelId;
    std::string smallIcon;
    std::string largeIcon;
};

class NotificationScheduler {
public:
    static void RegisterChannel(const NotificationChannel& channel);
    // Schedules a notification and returns its id (1, 2, ...).
    static int Schedule(const ScheduledNotification& notification);
    static void CancelAll();
    static void DismissAll();
    static std::vector<NotificationChannel> channels();
    static std::vector<ScheduledNotification> scheduled();
    static void Reset();
};

class ReviewPrompt {
public:
    // Asks the platform to show its in-app review prompt; returns whether it was shown.
    static bool RequestReview();
    static int requests();
    static void Reset();
};

}  // namespace sdk
