#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/logging/Dbg.h"
#include "platform/engine/Clock.h"
#include "platform/engine/testing/HeadlessEngine.h"
#include "platform/sdk/NotificationScheduler.h"
#include "services/analytics/tests/AnalyticsTestDoubles.h"
#include "services/notifications/NotificationService.h"

namespace {

class NotificationServiceTest : public ::testing::Test {
protected:
    NotificationServiceTest() { Dbg::isLoggable = true; }
    ~NotificationServiceTest() override { Dbg::isLoggable = false; }

    void Send(NotificationService& service, const std::string& channel, std::optional<int> badge = std::nullopt) {
        service.SendNotification("Come back", "Your energy is full", when, badge, false, channel, "icon_0", "icon_1");
    }

    engine::testing::HeadlessEngine harness;
    MemoryCorePersistence persistence;
    engine::DateTime when = engine::Clock::Now().AddSeconds(3600);
};

TEST_F(NotificationServiceTest, InitDeclaresTheThreeChannelsInOrderAndReadsTheSwitchDefaultOn) {
    NotificationService service(persistence);
    LocalNotificationManager* manager = service.GetNotificationManager();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->sceneObject().name(), "Notification Manager");
    EXPECT_TRUE(manager->sceneObject().isDontDestroyOnLoad());

    service.OnInit();
    EXPECT_EQ(service.GetStatus(), ServiceStatus::INITIALIZED);
    EXPECT_TRUE(service.isNotificationsEnable());
    EXPECT_EQ(persistence.values.at(NotificationService::PERSISTENCY__NOTIFICATIONS_ENABLED), "true");

    const std::vector<std::vector<std::string>> expected = {
        {"default", "Default Game Channel", "Generic notifications"},
        {"news", "News Channel", "News feed notifications"},
        {"reminder", "Reminder Channel", "Reminder notifications"},
    };
    const auto declared = sdk::NotificationScheduler::channels();
    ASSERT_EQ(declared.size(), expected.size());
    ASSERT_EQ(manager->channels().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ((std::vector<std::string>{declared[i].id, declared[i].name, declared[i].description}), expected[i]);
        const NotificationChannelOptions& options = manager->channels()[i].options;
        EXPECT_TRUE(options.showsBadge);
        EXPECT_FALSE(options.lights);
        EXPECT_TRUE(options.vibrates);
        EXPECT_FALSE(options.highPriority);
        EXPECT_EQ(options.style, NotificationStyle::Popup);
        EXPECT_EQ(options.privacy, NotificationPrivacy::Public);
        EXPECT_TRUE(options.vibrationPattern.empty());
    }
}

TEST_F(NotificationServiceTest, AnEmptyChannelSchedulesOnReminderAndTheBadgeIsSetOnlyWhenGiven) {
    NotificationService service(persistence);
    service.OnInit();
    Send(service, "");
    Send(service, "news", 3);
    const auto scheduled = sdk::NotificationScheduler::scheduled();
    ASSERT_EQ(scheduled.size(), 2u);
    EXPECT_EQ(scheduled[0].channelId, "reminder");
    EXPECT_EQ(scheduled[0].badgeNumber, std::nullopt);
    EXPECT_EQ(scheduled[0].title, "Come back");
    EXPECT_EQ(scheduled[0].body, "Your energy is full");
    EXPECT_EQ(scheduled[0].deliveryTime, when);
    EXPECT_EQ(scheduled[0].smallIcon, "icon_0");
    EXPECT_EQ(scheduled[0].largeIcon, "icon_1");
    EXPECT_EQ(scheduled[1].channelId, "news");
    EXPECT_EQ(scheduled[1].badgeNumber, 3);
    EXPECT_TRUE(harness.log().Contains("Set Notification title: Come back, body: Your energy is full. deliveryTime: " +
                                       when.ToString()));
}

TEST_F(NotificationServiceTest, SwitchingOffCancelsPersistsAndSilencesLaterSends) {
    {
        NotificationService service(persistence);
        service.OnInit();
        Send(service, "");
        service.EnableNotifications(false);
        EXPECT_TRUE(sdk::NotificationScheduler::scheduled().empty());
        EXPECT_TRUE(harness.log().Contains("Cancel all notifications!"));
        EXPECT_TRUE(harness.log().Contains("Disable Notifications"));
        service.OnDestroy();
    }
    NotificationService relaunched(persistence);
    relaunched.OnInit();
    EXPECT_FALSE(relaunched.isNotificationsEnable());
    const size_t lines = harness.log().Lines().size();
    Send(relaunched, "news");
    EXPECT_TRUE(sdk::NotificationScheduler::scheduled().empty());
    EXPECT_EQ(harness.log().Lines().size(), lines);  // nothing logged for the ignored send

    relaunched.EnableNotifications(true);
    EXPECT_TRUE(harness.log().Contains("Enable Notifications"));
    Send(relaunched, "news");
    EXPECT_EQ(sdk::NotificationScheduler::scheduled().size(), 1u);
}

TEST_F(NotificationServiceTest, DestroyRemovesTheManagerAndLaterCallsDoNothing) {
    NotificationService service(persistence);
    service.OnInit();
    service.DismissAllNotifications();
    EXPECT_TRUE(harness.log().Contains("Dismiss all notifications!"));
    service.OnDestroy();
    harness.Step();
    EXPECT_EQ(service.GetStatus(), ServiceStatus::DESTROYED);
    EXPECT_EQ(service.GetNotificationManager(), nullptr);
    Send(service, "");
    service.CancelAllNotifications();
    service.OnDestroy();
    EXPECT_TRUE(sdk::NotificationScheduler::scheduled().empty());
}

}  // namespace
