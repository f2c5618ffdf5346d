#pragma once
// The game's local notifications: clears them while the game runs and schedules the configured
// set afresh each time the application goes to the background or quits.
#include <memory>

#include "core/services/AbstractService.h"
#include "core/services/IHostService.h"
#include "services/notifications/INotification.h"

class NotificationHandlerService : public AbstractService {
public:
    static constexpr const char* SMALL_ICON = "icon_0";
    static constexpr const char* LARGE_ICON = "icon_1";
    // Configured notifications of this many seconds or less are not scheduled.
    static constexpr float MIN_DURATION = 60.0f;

    NotificationHandlerService(std::shared_ptr<INotification> notification, std::shared_ptr<IHostService> host);
    ~NotificationHandlerService() override;
    NotificationHandlerService(const NotificationHandlerService&) = delete;
    NotificationHandlerService& operator=(const NotificationHandlerService&) = delete;

    // Adds the pause and quit listeners to the host and clears every notification.
    void OnInit() override;
    // The host listeners stay.
    void OnDestroy() override { Status = ServiceStatus::DESTROYED; }

    // Clears every notification; when pausing, schedules the configured ones.
    void OnPause(bool val);
    void OnAppQuit();
    // Schedules one notification per configuration of more than 60 seconds, with a random title;
    // a configuration without titles is logged and skipped.
    void SetTimedNotifications();
    void SetNotifications() { SetTimedNotifications(); }

private:
    void ClearAll();

    std::shared_ptr<INotification> notificationService;
    std::shared_ptr<IHostService> hostService;
    // Cleared when the service goes, so that host callbacks that outlive it do nothing.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
