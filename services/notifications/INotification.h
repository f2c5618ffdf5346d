#pragma once
// Local notifications: scheduling, cancel and dismiss of everything, and the player's on/off switch.
#include <optional>
#include <string>

#include "core/services/IService.h"
#include "platform/engine/DateTime.h"

class LocalNotificationManager;

struct NotificationServiceConstants {
    static constexpr const char* ChannelId = "default";
    static constexpr const char* NewsChannelId = "news";
    static constexpr const char* ReminderChannelId = "reminder";
};

class INotification : public virtual IService {
public:
    // An empty channel id schedules in the "reminder" group. `reschedule` is accepted and not used.
    virtual void SendNotification(const std::string& title, const std::string& body, engine::DateTime deliveryTime,
                                  std::optional<int> badgeNumber, bool reschedule, const std::string& channelId,
                                  const std::string& smallIcon, const std::string& largeIcon) = 0;
    virtual void CancelAllNotifications() = 0;
    virtual void DismissAllNotifications() = 0;
    virtual void EnableNotifications(bool val) = 0;
    virtual bool isNotificationsEnable() = 0;
    // The scheduler component, or none once the service is destroyed.
    virtual LocalNotificationManager* GetNotificationManager() = 0;
};
