#pragma once
// Local notifications over the platform scheduler: three channels, a stored on/off switch, and
// cancel and dismiss of everything. Owns the persistent scene object "Notification Manager".
#include <optional>
#include <string>

#include "core/persistence/ICorePersistenceService.h"
#include "core/services/AbstractService.h"
#include "platform/engine/Object.h"
#include "services/notifications/INotification.h"
#include "services/notifications/LocalNotificationManager.h"

class NotificationService : public AbstractService, public INotification {
public:
    static constexpr const char* PERSISTENCY__NOTIFICATIONS_ENABLED = "is_notifications_enabled";

    // Needs a running engine: makes "Notification Manager" and its scheduler component.
    explicit NotificationService(ICorePersistenceService& corePersistence);

    void OnInit() override;
    // Destroys "Notification Manager" when it still exists.
    void OnDestroy() override;

    void SendNotification(const std::string& title, const std::string& body, engine::DateTime deliveryTime,
                          std::optional<int> badgeNumber, bool reschedule, const std::string& channelId,
                          const std::string& smallIcon, const std::string& largeIcon) override;
    void CancelAllNotifications() override;
    void DismissAllNotifications() override;
    void EnableNotifications(bool val) override;
    bool isNotificationsEnable() override { return isNotificationsEnabled_; }
    LocalNotificationManager* GetNotificationManager() override { return manager_.get(); }

private:
    engine::ObjectRef<LocalNotificationManager> manager_;
    ICorePersistenceService& corePersistence_;
    bool isNotificationsEnabled_ = true;
    engine::ObjectRef<engine::SceneObject> managerObject_;
};
