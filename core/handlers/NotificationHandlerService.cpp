/*
 * Keeps the game's reminders scheduled only while it is away. OnInit hooks the host's pause and
 * quit signals and wipes old notifications; each signal wipes again, and pausing or quitting then
 * rebuilds the set from the config entities. Wiping first keeps repeated pauses from piling up
 * duplicates.
 */
#include "core/handlers/NotificationHandlerService.h"

#include <optional>
#include <string>
#include <utility>

#include <fmt/format.h>

#include "core/logging/Dbg.h"
#include "core/random/RandomUtils.h"
#include "ecs/events/Contexts.h"
#include "ecs/gen/ConfigApi.gen.h"
#include "platform/engine/Clock.h"

NotificationHandlerService::NotificationHandlerService(std::shared_ptr<INotification> notification,
                                                       std::shared_ptr<IHostService> host)
    : notificationService(std::move(notification)), hostService(std::move(host)) {}

NotificationHandlerService::~NotificationHandlerService() { *alive_ = false; }

void NotificationHandlerService::OnInit() {
    // The lambda holds its own copy of the flag's shared pointer, so the flag can still be read
    // after the service is destroyed; `this` is used only while it reads true.
    hostService->AddPauseListener(IHostService::FlagListener(this, [this, alive = alive_](bool val) {
        if (*alive) OnPause(val);
    }));
    hostService->AddApplicationQuitListener(IHostService::Listener(this, [this, alive = alive_] {
        if (*alive) OnAppQuit();
    }));
    ClearAll();
    Status = ServiceStatus::INITIALIZED;
}

void NotificationHandlerService::ClearAll() {
    notificationService->CancelAllNotifications();
    notificationService->DismissAllNotifications();
}

void NotificationHandlerService::OnPause(bool val) {
    // Runs for both values: on return it removes reminders that no longer apply, on pause it
    // clears the way for a new set.
    ClearAll();
    if (val) SetTimedNotifications();
}

void NotificationHandlerService::OnAppQuit() {
    ClearAll();
    SetTimedNotifications();
}

void NotificationHandlerService::SetTimedNotifications() {
    ConfigContext& config = Contexts::sharedInstance().config();
    for (ConfigEntity* entity : config.GetGroup(ConfigMatcher::NotificationConfig()).GetEntities()) {
        const NotificationConfigComponent& entry = entity->notificationConfig();
        if (!entry.titles || entry.titles->empty()) {
            // An entity without a unique id is named by its creation index, such as "#12".
            const std::string name =
                entity->hasUniqueId() ? entity->uniqueId().id : "#" + std::to_string(entity->creationIndex());
            Dbg::LogError<NotificationHandlerService>(
                fmt::format("The notification config {} holds no title; it is not scheduled", name));
            continue;
        }
        const std::string& title = RandomUtils::RandomElement(*entry.titles);
        // Exactly 60 seconds is still skipped. The title is drawn before this test, so a short
        // entry uses up a random draw too.
        if (entry.duration <= MIN_DURATION) continue;
        notificationService->SendNotification(title, entry.body, engine::Clock::Now().AddSeconds(entry.duration),
                                              std::nullopt, false, "", SMALL_ICON, LARGE_ICON);
    }
}
