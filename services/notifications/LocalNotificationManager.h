#pragma once
// The scheduler component on the persistent "Notification Manager" object: knows the channels and
// their options, and creates, schedules, cancels and dismisses notifications through the platform.
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/SceneObject.h"
#include "platform/sdk/NotificationScheduler.h"

enum class NotificationStyle {
    None,
    Popup
};
enum class NotificationPrivacy {
    Public,
    Private,
    Secret
};

struct NotificationChannelOptions {
    bool showsBadge = true;
    bool lights = false;
    bool vibrates = true;
    bool highPriority = false;
    NotificationStyle style = NotificationStyle::Popup;
    NotificationPrivacy privacy = NotificationPrivacy::Public;
    std::vector<int> vibrationPattern;
};

struct NotificationChannelSettings {
    sdk::NotificationChannel channel;
    NotificationChannelOptions options;
};

class LocalNotificationManager : public engine::Behaviour {
public:
    // Declares the channels (replacing any declared before) and makes the scheduler ready.
    void Initialize(std::vector<NotificationChannelSettings> channels);
    bool isInitialized() const { return initialized_; }
    const std::vector<NotificationChannelSettings>& channels() const { return channels_; }

    // A blank notification, or none before Initialize.
    std::optional<sdk::ScheduledNotification> CreateNotification() const;
    // Hands the notification to the platform; returns its id.
    int ScheduleNotification(const sdk::ScheduledNotification& notification);
    void CancelAllNotifications();
    void DismissAllNotifications();

private:
    std::vector<NotificationChannelSettings> channels_;
    bool initialized_ = false;
};
