/*
 * Keeps the channel list and forwards notification calls to the platform scheduler. Initialize
 * comes first: until then CreateNotification gives callers nothing to fill in and schedule.
 */
#include "services/notifications/LocalNotificationManager.h"

#include <utility>

void LocalNotificationManager::Initialize(std::vector<NotificationChannelSettings> channels) {
    channels_ = std::move(channels);
    // Only the channel itself is registered; its options stay in channels_.
    for (const auto& settings : channels_) sdk::NotificationScheduler::RegisterChannel(settings.channel);
    initialized_ = true;
}

std::optional<sdk::ScheduledNotification> LocalNotificationManager::CreateNotification() const {
    // The flag is set even for an empty channel list.
    if (!initialized_) return std::nullopt;
    return sdk::ScheduledNotification{};
}

int LocalNotificationManager::ScheduleNotification(const sdk::ScheduledNotification& notification) {
    return sdk::NotificationScheduler::Schedule(notification);
}

void LocalNotificationManager::CancelAllNotifications() { sdk::NotificationScheduler::CancelAll(); }

void LocalNotificationManager::DismissAllNotifications() { sdk::NotificationScheduler::DismissAll(); }
