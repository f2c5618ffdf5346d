#include "services/notifications/NotificationService.h"

#include <utility>
#include <vector>

#include <fmt/format.h>

#include "core/logging/Dbg.h"
#include "core/logging/LogColors.h"

namespace {

std::vector<NotificationChannelSettings> Channels() {
    const NotificationChannelOptions options;  // badge on, lights off, vibrates, normal priority, popup, public
    return {
        {{NotificationServiceConstants::ChannelId, "Default Game Channel", "Generic notifications"}, options},
        {{NotificationServiceConstants::NewsChannelId, "News Channel", "News feed notifications"}, options},
        {{NotificationServiceConstants::ReminderChannelId, "Reminder Channel", "Reminder notifications"}, options},
    };
}

}  // namespace

NotificationService::NotificationService(ICorePersistenceService& corePersistence) : corePersistence_(corePersistence) {
    engine::SceneObject* object = engine::SceneObject::Create("Notification Manager");
    object->DontDestroyOnLoad();
    manager_ = object->AddBehaviour<LocalNotificationManager>();
    managerObject_ = object;
}

void NotificationService::OnInit() {
    isNotificationsEnabled_ = corePersistence_.Get<bool>(PERSISTENCY__NOTIFICATIONS_ENABLED, true);
    if (LocalNotificationManager* manager = manager_.get()) manager->Initialize(Channels());
    Status = ServiceStatus::INITIALIZED;
}

void NotificationService::OnDestroy() {
    if (engine::SceneObject* object = managerObject_.get()) engine::Destroy(object);
    Status = ServiceStatus::DESTROYED;
}

void NotificationService::SendNotification(const std::string& title, const std::string& body,
                                           engine::DateTime deliveryTime, std::optional<int> badgeNumber,
                                           bool /*reschedule*/, const std::string& channelId,
                                           const std::string& smallIcon, const std::string& largeIcon) {
    if (!isNotificationsEnabled_) return;
    Dbg::Log<NotificationService>(
        fmt::format("Set Notification title: {0}, body: {1}. deliveryTime: {2}", title, body, deliveryTime.ToString()),
        LogColors::NOTIFICATION);
    LocalNotificationManager* manager = manager_.get();
    if (!manager) return;
    std::optional<sdk::ScheduledNotification> notification = manager->CreateNotification();
    if (!notification) return;
    notification->title = title;
    notification->body = body;
    notification->channelId = channelId.empty() ? NotificationServiceConstants::ReminderChannelId : channelId;
    notification->deliveryTime = deliveryTime;
    notification->smallIcon = smallIcon;
    notification->largeIcon = largeIcon;
    if (badgeNumber) notification->badgeNumber = badgeNumber;
    manager->ScheduleNotification(*notification);
}

void NotificationService::EnableNotifications(bool val) {
    isNotificationsEnabled_ = val;
    corePersistence_.Set(PERSISTENCY__NOTIFICATIONS_ENABLED, val);
    if (!val) CancelAllNotifications();
    Dbg::Log<NotificationService>(val ? "Enable Notifications" : "Disable Notifications", LogColors::NOTIFICATION);
}

void NotificationService::CancelAllNotifications() {
    Dbg::Log<NotificationService>("Cancel all notifications!", LogColors::NOTIFICATION);
    if (LocalNotificationManager* manager = manager_.get()) manager->CancelAllNotifications();
}

void NotificationService::DismissAllNotifications() {
    Dbg::Log<NotificationService>("Dismiss all notifications!", LogColors::NOTIFICATION);
    if (LocalNotificationManager* manager = manager_.get()) manager->DismissAllNotifications();
}
