// Local notifications follow the application's life cycle: cleared at start and on return,
// scheduled from the configuration when it goes to the background or quits.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "HandlerTestDoubles.h"
#include "core/handlers/NotificationHandlerService.h"
#include "core/services/HostService.h"
#include "ecs/events/Contexts.h"
#include "ecs/gen/ConfigApi.gen.h"
#include "platform/engine/Clock.h"
#include "platform/engine/testing/HeadlessEngine.h"

namespace {

// Joins the handler to a real host service, so that pauses queued in the harness reach it the way
// the host delivers them.
class NotificationHandlerServiceTest : public ::testing::Test {
protected:
    NotificationHandlerServiceTest()
        : host(std::make_shared<HostService>()),
          notifications(std::make_shared<RecordingNotification>()),
          service(std::make_unique<NotificationHandlerService>(notifications, host)) {
        // Only the host is initialised here. Each test calls the service's OnInit itself, after
        // adding its configurations, so the counters start at zero.
        host->OnInit();
        // A local offset other than zero makes local time differ from UTC, so a delivery time
        // built from the wrong one would not match.
        harness.SetLocalOffset(engine::TimeSpan::FromHours(2));
    }

    // The body is derived from the id, "hour" giving "hour body", so a sent notification can be
    // traced back to its configuration.
    void AddConfig(const std::string& id, std::vector<std::string> titles, float duration) {
        ConfigEntity* entity = Contexts::sharedInstance().config().CreateEntity();
        entity->AddUniqueId(id);
        entity->AddNotificationConfig(std::make_shared<std::vector<std::string>>(std::move(titles)), id + " body",
                                      duration);
    }

    engine::testing::HeadlessEngine harness;
    std::shared_ptr<HostService> host;
    std::shared_ptr<RecordingNotification> notifications;
    std::unique_ptr<NotificationHandlerService> service;
};

TEST_F(NotificationHandlerServiceTest, PausingSchedulesOnlyTheEntriesOfMoreThanAMinuteAndResumingCancels) {
    // The durations lie below, exactly at and above the limit of 60 seconds; only the last may be
    // scheduled.
    AddConfig("short", {"Half a minute"}, 30);
    AddConfig("minute", {"One minute"}, 60);
    AddConfig("hour", {"Come back", "Your hero waits"}, 3600);
    service->OnInit();
    EXPECT_EQ(service->GetStatus(), ServiceStatus::INITIALIZED);
    // OnInit clears once and schedules nothing, although a long enough entry already exists.
    EXPECT_EQ(notifications->cancels, 1);
    EXPECT_EQ(notifications->dismissals, 1);
    EXPECT_TRUE(notifications->sent.empty());

    // The service adds the duration to the clock when the pause arrives, so the expected time is
    // worked out from the clock just before that step.
    const engine::DateTime expectedDelivery = engine::Clock::Now().AddSeconds(3600);
    harness.QueuePause(true);
    harness.Step();
    EXPECT_EQ(notifications->cancels, 2);
    EXPECT_EQ(notifications->dismissals, 2);
    ASSERT_EQ(notifications->sent.size(), 1u);
    const SentNotification& sent = notifications->sent[0];
    // The title is drawn at random from the two, so either is right.
    EXPECT_TRUE(sent.title == "Come back" || sent.title == "Your hero waits") << sent.title;
    EXPECT_EQ(sent.body, "hour body");
    EXPECT_EQ(sent.deliveryTime, expectedDelivery);
    EXPECT_EQ(sent.deliveryTime.Kind(), engine::DateTimeKind::Local);
    EXPECT_FALSE(sent.badgeNumber.has_value());
    EXPECT_FALSE(sent.reschedule);
    EXPECT_EQ(sent.channelId, "");
    EXPECT_EQ(sent.smallIcon, "icon_0");
    EXPECT_EQ(sent.largeIcon, "icon_1");

    harness.QueuePause(false);
    harness.Step();
    EXPECT_EQ(notifications->cancels, 3);
    EXPECT_EQ(notifications->dismissals, 3);
    // The pending list is empty after the return, while `sent` still holds the one from the pause.
    EXPECT_TRUE(notifications->scheduled.empty());
    EXPECT_EQ(notifications->sent.size(), 1u);

    // Quitting schedules the set afresh, and so does a pause after OnDestroy: the listeners stay.
    service->OnAppQuit();
    // Quitting clears first, so one title is pending and not two; it is read from the last send
    // because the draw is random.
    EXPECT_EQ(notifications->scheduled, (std::vector<std::string>{notifications->sent.back().title}));
    service->OnDestroy();
    EXPECT_EQ(service->GetStatus(), ServiceStatus::DESTROYED);
    harness.QueuePause(true);
    harness.Step();
    EXPECT_EQ(notifications->scheduled.size(), 1u);
    // Three sends so far: the first pause, the quit and the pause after OnDestroy.
    EXPECT_EQ(notifications->sent.size(), 3u);

    // Once the service is gone the host's callbacks reach nothing.
    service.reset();
    harness.QueuePause(false);
    harness.Step();
    // Start, pause, return, quit and the later pause make five. The return just queued would have
    // made six if it had reached the service.
    EXPECT_EQ(notifications->cancels, 5);
}

TEST_F(NotificationHandlerServiceTest, AConfigWithoutTitlesIsSkippedWithAnErrorNamingIt) {
    // The empty list and the null list below must both be skipped. Their 7200 seconds pass the
    // duration limit, so the missing titles are the only reason.
    AddConfig("no_titles", {}, 7200);
    ConfigEntity* nullTitles = Contexts::sharedInstance().config().CreateEntity();
    nullTitles->AddUniqueId("null_titles");
    nullTitles->AddNotificationConfig(nullptr, "body", 7200);
    // Added last, so it is scheduled only if the skipped entries do not end the loop.
    AddConfig("daily", {"Daily chest"}, 86400);
    service->OnInit();

    service->SetNotifications();
    EXPECT_EQ(notifications->scheduled, (std::vector<std::string>{"Daily chest"}));
    EXPECT_TRUE(harness.log().Contains(engine::LogLevel::Error, "notification config no_titles holds no title"));
    EXPECT_TRUE(harness.log().Contains(engine::LogLevel::Error, "notification config null_titles holds no title"));
}

}  // namespace
