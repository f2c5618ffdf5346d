// The game's analytics events: names, parameter keys, order and types, the payload values read
// live, the level-completed attribution and the first-session popup reports.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "HandlerTestDoubles.h"
#include "core/handlers/AnalyticsHandlerService.h"
#include "ecs/events/Contexts.h"
#include "ecs/gen/MetaApi.gen.h"
#include "platform/engine/testing/HeadlessEngine.h"
#include "ui/events/PopupEvents.h"

namespace {

using Params = std::vector<std::pair<std::string, AnalyticsValue>>;

// Flattens the event data into a list of pairs in iteration order, so that comparing two lists
// checks the order of the parameters as well as their keys and values.
Params ParamsOf(const AnalyticsEventData& data) { return Params(data.begin(), data.end()); }

// Starts each test with a fresh engine harness and an initialised service. The analytics double
// reports session 1 unless a test changes it, so first-session events are let through by default.
class AnalyticsHandlerServiceTest : public ::testing::Test {
protected:
    AnalyticsHandlerServiceTest()
        : analytics(std::make_shared<SessionAnalytics>()),
          service(std::make_unique<AnalyticsHandlerService>(analytics)) {
        service->OnInit();
    }

    MetaContext& meta() { return Contexts::sharedInstance().meta(); }

    engine::testing::HeadlessEngine harness;
    std::shared_ptr<SessionAnalytics> analytics;
    std::unique_ptr<AnalyticsHandlerService> service;
};

TEST_F(AnalyticsHandlerServiceTest, EverySendOperationHasItsNameAndTypedParametersInOrder) {
    // Only the shop funnel row reads these metrics; the other rows get their values from the
    // arguments of the call.
    auto metrics = std::make_shared<PlayerMetricsData>();
    metrics->shopOpenIndex = 3;
    metrics->shopDuration = 12.5f;
    metrics->shopLastSelectedItem = "gem_pack_1";
    metrics->shopPurchasedPayloads = "gem_pack_0";
    metrics->shopSource = "refill";
    meta().SetPlayerMetrics(metrics);
    // Gold comes before diamond in the expected text, so the rewards keep the order in which they
    // were given instead of being sorted by key. The whole amount 100.0 must keep its decimal part
    // in the text.
    const AnalyticsHandlerService::RewardMap rewards{{"gold", 100.0}, {"diamond", 2.5}};
    const std::string rewardsText = R"({"gold":100.0,"diamond":2.5})";

    // One case: the call to make, then the event name and parameters it must produce.
    struct Row {
        std::function<void(AnalyticsHandlerService&)> send;
        std::string name;
        Params params;
    };
    // The expected lists follow the order of the sent parameters, not of the arguments: the econ
    // calls take the amount before the item id, yet "item_id" precedes "amount" in the event.
    // Integers are spelled with their exact width because the type of a value is part of the
    // expectation.
    const std::vector<Row> rows = {
        {[](auto& s) { s.SendEconEarnEvent("gold", "chest", 120, "daily_3"); },
         "econ_earn",
         {{"currency", std::string("gold")},
          {"type", std::string("chest")},
          {"item_id", std::string("daily_3")},
          {"amount", int32_t{120}}}},
        {[](auto& s) { s.SendEconSpendEvent("diamond", "shop", 5, "energy_refill"); },
         "econ_spend",
         {{"currency", std::string("diamond")},
          {"type", std::string("shop")},
          {"item_id", std::string("energy_refill")},
          {"amount", int32_t{5}}}},
        {[&](auto& s) { s.SendBoxOpenEvent("chest_1", "daily", rewards); },
         "box_open",
         {{"box_id", std::string("chest_1")}, {"type", std::string("daily")}, {"rewards", rewardsText}}},
        {[](auto& s) { s.SendBoxOpenEvent("chest_2", "task", {}); },
         "box_open",
         {{"box_id", std::string("chest_2")}, {"type", std::string("task")}, {"rewards", std::string("{}")}}},
        {[&](auto& s) {
             // The overload that takes a reward result must write the same text as the one that
             // takes the map directly, so both rows share `rewardsText`.
             RewardResult result;
             result.currencies = rewards;
             s.SendBoxOpenEvent("chest_3", "shop", &result);
         },
         "box_open",
         {{"box_id", std::string("chest_3")}, {"type", std::string("shop")}, {"rewards", rewardsText}}},
        {[](auto& s) { s.SendDailyRewardEvent(4); }, "daily_reward", {{"reward_id", int32_t{4}}}},
        {[&](auto& s) { s.SendTaskCompleteEvent("kill_100", "weekly", rewards); },
         "task_complete",
         {{"task_id", std::string("kill_100")}, {"type", std::string("weekly")}, {"rewards", rewardsText}}},
        {[](auto& s) { s.SendTaskCompletedEvent("chapter_2", "kill_100"); },
         "task_completed",
         {{"chapter_id", std::string("chapter_2")}, {"task_id", std::string("kill_100")}}},
        {[](auto& s) { s.SendUIClickEvent("settings"); }, "ui_click", {{"type", std::string("settings")}}},
        {[](auto& s) { s.SendFTUEEvent("Start_open"); }, "ftue", {{"type", std::string("Start_open")}}},
        {[](auto& s) { s.SendIAPFunnelEvent("shop_open"); },
         "iap_shop_funnel",
         {{"shop_index", int32_t{3}},
          {"source", std::string("refill")},
          {"step", std::string("shop_open")},
          {"item_id", std::string("gem_pack_1")},
          {"items_pl", std::string("gem_pack_0")},
          {"duration", 12.5f}}},
        {[](auto& s) {
             // A caller's own event passes through unchanged, and its 64-bit value is not narrowed
             // to 32 bits.
             s.TrackEvent("custom", {{"k", int64_t{7}}});
         },
         "custom",
         {{"k", int64_t{7}}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The recorder is shared by the rows, so it is emptied before each call; otherwise the
        // count of one below would fail from the second row on.
        analytics->events.clear();
        row.send(*service);
        ASSERT_EQ(analytics->events.size(), 1u);
        EXPECT_EQ(analytics->events[0].name, row.name);
        // The double sets this mark only in TrackMMPEvent, so false shows that the event took the
        // ordinary route and not the attribution one.
        EXPECT_FALSE(analytics->events[0].mmp);
        EXPECT_EQ(ParamsOf(analytics->events[0].data), row.params);
    }
}

TEST_F(AnalyticsHandlerServiceTest, TheShopFunnelWithoutPlayerMetricsIsLoggedAndSentEmpty) {
    // No metrics were set on the meta context in this test. The event must still go out, with the
    // step taken from the argument and the other fields at zero or empty in their usual types.
    service->SendIAPFunnelEvent("shop_close");
    ASSERT_EQ(analytics->events.size(), 1u);
    const Params expected = {{"shop_index", int32_t{0}},          {"source", std::string()},
                             {"step", std::string("shop_close")}, {"item_id", std::string()},
                             {"items_pl", std::string()},         {"duration", 0.0f}};
    EXPECT_EQ(ParamsOf(analytics->events[0].data), expected);
    EXPECT_TRUE(harness.log().Contains(engine::LogLevel::Error, "found no player metrics"));
}

TEST_F(AnalyticsHandlerServiceTest, ThePayloadProvidersAreRegisteredInOrderAndReadLiveValues) {
    // Both entities carry a currency and differ by unique id, so the gold provider has to pick the
    // right one: 250.5 and not 9.
    MetaEntity* gold = meta().CreateEntity();
    gold->AddUniqueId("gold");
    gold->AddCurrency(250.5);
    MetaEntity* diamond = meta().CreateEntity();
    diamond->AddUniqueId("diamond");
    diamond->AddCurrency(9);
    meta().SetPlayerLevel(3);
    meta().SetWave(7);
    meta().SetLevelStats(4, 11);

    service->SetPayloads();
    std::vector<std::string> keys;
    for (const auto& entry : analytics->GetPayload()) keys.push_back(entry.first);
    // Diamond has a currency too but gets no payload key. The list is compared as a sequence, so a
    // provider registered in another place fails the test as well.
    EXPECT_EQ(keys, (std::vector<std::string>{"gold_amt", "p_level", "current_wave", "max_player_level", "max_wave"}));

    // The values change after the providers were registered. An event that carried the old ones
    // (250.5, 3, 7, 4 and 11) would show that they were captured at registration and not read on
    // sending.
    gold->ReplaceCurrency(300.0);
    meta().ReplacePlayerLevel(5);
    meta().ReplaceWave(9);
    meta().ReplaceLevelStats(6, 12);
    service->SendUIClickEvent("x");
    // The event's own parameter comes first and the payload entries follow in registration order.
    const Params expected = {{"type", std::string("x")},       {"gold_amt", 300.0},
                             {"p_level", int32_t{5}},          {"current_wave", int32_t{9}},
                             {"max_player_level", int32_t{6}}, {"max_wave", int32_t{12}}};
    ASSERT_EQ(analytics->events.size(), 1u);
    EXPECT_EQ(ParamsOf(analytics->events[0].data), expected);

    // A value whose entity is gone is logged and sent as 0 instead of failing the event.
    meta().RemoveWave();
    // Destroying the gold entity and removing the wave cover two ways for a value to vanish: a
    // named entity that is gone and a unique component that is no longer set.
    gold->Destroy();
    service->SendUIClickEvent("y");
    // The fallback zeros keep the types of the live values: a 32-bit integer for the wave, a
    // double for the gold.
    EXPECT_EQ(analytics->events.back().data.at("current_wave"), AnalyticsValue(int32_t{0}));
    EXPECT_EQ(analytics->events.back().data.at("gold_amt"), AnalyticsValue(0.0));
    EXPECT_TRUE(harness.log().Contains(engine::LogLevel::Error, "current_wave has no entity"));
}

TEST_F(AnalyticsHandlerServiceTest, LevelUpReportsTheLevelJustCompletedOnlyWhenItIsListed) {
    // The level reached, and the attribution events expected besides "level_up"; an empty list
    // means none.
    struct Row {
        int newLevel;
        std::vector<std::string> attribution;
    };
    // The completed level is the new one minus one: reaching 6 completes 5, and 1001 completes
    // 1000, both listed. Reaching 4 or 2 completes 3 or 1, which are not listed, so no attribution
    // is sent.
    const std::vector<Row> rows = {
        {6, {"level_completed_5"}}, {4, {}}, {3, {"level_completed_2"}}, {2, {}}, {1001, {"level_completed_1000"}},
    };
    meta().SetPlayerLevel(1);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.newLevel);
        analytics->events.clear();
        meta().ReplacePlayerLevel(row.newLevel);
        service->SendLevelUp();
        // One "level_up" plus the attribution, if any: two events for level 6, one for level 4.
        ASSERT_EQ(analytics->events.size(), 1 + row.attribution.size());
        EXPECT_EQ(analytics->events[0].name, "level_up");
        EXPECT_TRUE(analytics->events[0].data.empty());
        // The index is shifted by one because "level_up" must come first.
        for (size_t i = 0; i < row.attribution.size(); ++i) {
            EXPECT_TRUE(analytics->events[1 + i].mmp);
            EXPECT_EQ(analytics->events[1 + i].name, row.attribution[i]);
        }
    }
}

TEST_F(AnalyticsHandlerServiceTest, FtueIsSentInTheFirstSessionOnlyAndPopupsStopReportingAfterDestroy) {
    PopupEventArgs args{"Start"};
    // The popup event is static and shared. The service reacts to it by itself, turning the popup
    // name "Start" into the type "Start_open", with no call from the test.
    UIPopupLayerEvents::OnPopupOpen.Invoke(nullptr, args);
    service->SendFTUEEvent("Play_clicked");
    ASSERT_EQ(analytics->events.size(), 2u);
    EXPECT_EQ(analytics->events[0].name, "ftue");
    EXPECT_EQ(ParamsOf(analytics->events[0].data), (Params{{"type", std::string("Start_open")}}));
    EXPECT_EQ(ParamsOf(analytics->events[1].data), (Params{{"type", std::string("Play_clicked")}}));

    // Only index 1 counts as the first session: 0, 2 and 3 lie on both sides of it, and neither
    // the popup nor the direct call may add an event, so the count stays at 2.
    for (int session : {0, 2, 3}) {
        analytics->sessionIndex = session;
        UIPopupLayerEvents::OnPopupOpen.Invoke(nullptr, args);
        service->SendFTUEEvent("Play_clicked");
    }
    EXPECT_EQ(analytics->events.size(), 2u);

    // Back to the first session, so that the silence after OnDestroy comes from the removed
    // listener and not from the session check.
    analytics->sessionIndex = 1;
    service->OnDestroy();
    EXPECT_EQ(service->GetStatus(), ServiceStatus::DESTROYED);
    UIPopupLayerEvents::OnPopupOpen.Invoke(nullptr, args);
    EXPECT_EQ(analytics->events.size(), 2u);

    // A service dropped without OnDestroy leaves no listener behind.
    auto second = std::make_unique<AnalyticsHandlerService>(analytics);
    // The count is one although OnInit was not called on this second service: the listener is
    // added at construction, and the destroyed first service no longer holds one.
    EXPECT_EQ(UIPopupLayerEvents::OnPopupOpen.Count(), 1u);
    second.reset();
    EXPECT_TRUE(UIPopupLayerEvents::OnPopupOpen.Empty());
}

TEST_F(AnalyticsHandlerServiceTest, RemainingTimeForANewLifeIsWhatTheEnergyRechargeLacks) {
    // With no energy entity the result is zero and an error is logged, so this must run before the
    // entity below is created.
    EXPECT_EQ(service->GetRemainingTimerForNewLife(), 0.0f);
    EXPECT_TRUE(harness.log().Contains(engine::LogLevel::Error, "found no energy currency"));
    MetaEntity* energy = meta().CreateEntity();
    energy->AddUniqueId("energy");
    energy->AddCurrency(3);
    EXPECT_EQ(service->GetRemainingTimerForNewLife(), 0.0f);  // full: not recharging
    // 120 of 300 seconds have passed, so 300 - 120 = 180 remain.
    energy->AddCurrencyRecharge(120.0f, 300.0f);
    EXPECT_EQ(service->GetRemainingTimerForNewLife(), 180.0f);
}

}  // namespace
