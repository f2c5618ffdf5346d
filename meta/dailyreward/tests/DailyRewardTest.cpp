// Daily rewards as their list runs them (the main loop does not add it), with the game's meta
// event systems delivering record changes to the view models: the unlock at the configured level,
// one claim per UTC day across date changes, every unclaimed day in one claim, a chest every k
// days and none for an interval of 0, the seeded picks that previews and claims share (the same
// after a relaunch), and what the screen's view models show.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "battle/game/Game.h"
#include "core/config/ConfigManager.h"
#include "core/script/OrvelScript.h"
#include "core/script/WeightedRandomOrvelScriptFunction.h"
#include "ecs/events/Contexts.h"
#include "ecs/gen/ConfigApi.gen.h"
#include "ecs/gen/MetaApi.gen.h"
#include "gameui/shortcuts/UIViews.h"
#include "meta/currency/AddCurrencyOrvelScriptFunction.h"
#include "meta/currency/CurrencyExtensions.h"
#include "meta/dailyreward/DailyRewardExtensions.h"
#include "meta/dailyreward/DailyRewardSystems.h"
#include "meta/dailyreward/DailyRewardViewModels.h"
#include "platform/engine/Random.h"
#include "platform/engine/testing/HeadlessEngine.h"
#include "startup/testing/TestServices.h"
#include "ui/binding/UIListBinder.h"
#include "ui/framework/testing/RecordingUI.h"

namespace {

using engine::DateTime;
using engine::DateTimeKind;
using State = DailyRewardExtensions::State;

// Days 1 to 6 of the week give 10 to 60 gold; the seventh day and the chests pick one of several
// entries, some of which draw their currency with the claim's seed.
constexpr const char* CONFIG = R"~({
  "gold": {"CurrencyConfig": {"initialAmount": 0.0}},
  "diamond": {"CurrencyConfig": {"initialAmount": 0.0}},
  "star": {"CurrencyConfig": {"initialAmount": 0.0}},
  "normal_key": {"CurrencyConfig": {"initialAmount": 0.0}},
  "golden_key": {"CurrencyConfig": {"initialAmount": 0.0}},
  "daily_reward_config": {"DailyRewardConfig": {
    "unlockLevel": 3,
    "chestDayInterval": 7,
    "chestRewardPool": [
      "#AddCurrency(\"currency\":#WeightedRandom(\"elements\":{\"gold\":1,\"diamond\":1,\"star\":1,\"normal_key\":1,\"golden_key\":1}),\"amount\":100)",
      "#AddCurrency(\"currency\":#WeightedRandom(\"elements\":{\"gold\":1,\"diamond\":1,\"star\":1,\"normal_key\":1,\"golden_key\":1}),\"amount\":200)",
      "#AddCurrency(\"currency\":\"star\",\"amount\":300)"],
    "dayRewardPool": {
      "1": ["#AddCurrency(\"currency\":\"gold\",\"amount\":10)"],
      "2": ["-", "#AddCurrency(\"currency\":\"gold\",\"amount\":20)", ""],
      "3": ["#AddCurrency(\"currency\":\"gold\",\"amount\":30)"],
      "4": ["#AddCurrency(\"currency\":\"gold\",\"amount\":40)"],
      "5": ["#AddCurrency(\"currency\":\"gold\",\"amount\":50)"],
      "6": ["#AddCurrency(\"currency\":\"gold\",\"amount\":60)"],
      "7": ["#AddCurrency(\"currency\":#WeightedRandom(\"elements\":{\"gold\":1,\"diamond\":1,\"star\":1,\"normal_key\":1,\"golden_key\":1}),\"amount\":7)",
            "#AddCurrency(\"currency\":\"gold\",\"amount\":101)",
            "#AddCurrency(\"currency\":\"diamond\",\"amount\":102)",
            "#AddCurrency(\"currency\":\"gold\",\"amount\":1) #AddCurrency(\"currency\":\"diamond\",\"amount\":1)"]
    }}}
})~";
constexpr const char* CURRENCIES[] = {"gold", "diamond", "star", "normal_key", "golden_key"};

constexpr const char* REWARD_POPUP = "reward_popup";

// (id, amount) of a reward list, for comparing previews with grants.
using Amounts = std::vector<std::pair<std::string, double>>;
Amounts AmountsOf(const RewardViewModel::RewardList& list) {
    Amounts out;
    if (list)
        for (const auto& [id, reward] : *list) out.emplace_back(id, reward ? reward->amount : -1.0);
    return out;
}
Amounts AmountsOf(const RewardViewModel::RewardMap& map) {
    Amounts out;
    if (map)
        for (const auto& [id, reward] : *map) out.emplace_back(id, reward ? reward->amount : -1.0);
    return out;
}

// One launch of the game: a headless engine with the clock at 2026-01-01 10:00 UTC (local time
// ten hours ahead) and the global random generator seeded with `seed`; the game's services with
// analytics recorded; a user interface that records the popups it is asked for; the configuration
// above; gold and diamonds at 0, player level 1; the daily-reward list and the meta events.
class Session {
public:
    explicit Session(int seed = 1)
        : harness({.utcNow = DateTime(2026, 1, 1, 10, 0, 0, DateTimeKind::Utc),
                   .localOffset = engine::TimeSpan::FromHours(10),
                   .seed = seed}) {
        Contexts::sharedInstance(nullptr);
        services = std::make_unique<startup_testing::TestServices>(harness.dataPath().string());
        analytics = services->analytics;
        ui.Defaults<RewardPopupProperties>(REWARD_POPUP);
        OrvelScript::AddFunction<AddCurrencyOrvelScriptFunction>("AddCurrency");
        OrvelScript::AddFunction<WeightedRandomOrvelScriptFunction>("WeightedRandom");
        EXPECT_TRUE(ConfigManager::LoadJsonData(CONFIG));
        for (const char* id : CURRENCIES) {
            MetaEntity* e = meta().CreateEntity();
            e->AddUniqueId(id);
            e->AddCurrency(0);
        }
        meta().SetPlayerMetrics(std::make_shared<PlayerMetricsData>());
        systems.Add(std::make_unique<DailyRewardSystems>(Contexts::sharedInstance()));
        Game::CreateSystems(systems, Contexts::sharedInstance(), {"MetaEventSystems"});
        meta().SetPlayerLevel(1);
        Pass();
    }
    ~Session() { services.reset(); }

    MetaContext& meta() { return Contexts::sharedInstance().meta(); }
    DailyRewardConfigComponent& config() { return Contexts::sharedInstance().config().dailyRewardConfig(); }
    void Pass() { static_cast<ecs::IExecuteSystem&>(systems).Execute(); }

    MetaEntity& Unlock() {
        meta().ReplacePlayerLevel(3);
        Pass();
        EXPECT_TRUE(meta().hasDailyReward());
        return *meta().dailyRewardEntity();
    }
    void Record(int day, int lastDay, DateTime lastDate, int lastChest) {
        meta().ReplaceDailyReward(day, lastDay, lastDate, lastChest);
        Pass();
    }
    void ClaimDays() {
        meta().dailyRewardEntity()->isClaimDailyReward(true);
        Pass();
    }
    void ClaimChests() {
        meta().dailyRewardEntity()->isClaimDailyRewardChest(true);
        Pass();
    }
    void Refresh() {
        meta().dailyRewardEntity()->isRefreshDailyRewardDay(true);
        Pass();
    }
    int DayIndex() { return meta().dailyReward().dayIndex; }
    double Held(const char* id) { return CurrencyExtensions::GetCurrency(meta(), id); }
    double HeldInAll() {
        double sum = 0.0;
        for (const char* id : CURRENCIES) sum += Held(id);
        return sum;
    }

    // The "reward_id" of each "daily_reward" sent since the last call.
    std::vector<int> TakeDayEvents() {
        std::vector<int> days;
        for (const RecordedEvent& e : analytics->events)
            if (e.name == "daily_reward") days.push_back(std::get<int32_t>(e.data.at("reward_id")));
        analytics->events.clear();
        return days;
    }
    // The "box_open" events sent since the last call.
    std::vector<RecordedEvent> TakeBoxEvents() {
        std::vector<RecordedEvent> boxes;
        for (const RecordedEvent& e : analytics->events)
            if (e.name == "box_open") boxes.push_back(e);
        analytics->events.clear();
        return boxes;
    }
    // The reward popups asked for since the last call.
    std::vector<std::shared_ptr<RewardPopupProperties>> TakePopups() {
        std::vector<std::shared_ptr<RewardPopupProperties>> shown;
        for (const ui_testing::FrameRequest& request : ui.layer.requests)
            if (request.id == REWARD_POPUP && request.show)
                shown.push_back(std::dynamic_pointer_cast<RewardPopupProperties>(request.properties));
        ui.layer.requests.clear();
        return shown;
    }

    template <class VM>
    VM& ViewModel() {
        auto* vm = harness.CreateObject("ViewModel")->AddBehaviour<VM>();
        vm->initializationMode = ViewModelInitializationMode::None;
        return *vm;
    }

    engine::testing::HeadlessEngine harness;
    std::unique_ptr<startup_testing::TestServices> services;
    std::shared_ptr<RecordingAnalytics> analytics;
    ui_testing::RecordingUI ui{harness};
    Feature systems;
};

class DailyRewardTest : public ::testing::Test {
protected:
    Session s;
};

TEST_F(DailyRewardTest, TheRecordIsCreatedOnceWhenThePlayerReachesTheUnlockLevel) {
    s.meta().ReplacePlayerLevel(2);
    s.Pass();
    EXPECT_FALSE(s.meta().hasDailyReward());
    EXPECT_FALSE(DailyRewardExtensions::HasUnclaimedDailyReward(s.meta()));

    s.Unlock();
    const DailyRewardComponent& record = s.meta().dailyReward();
    EXPECT_EQ(record.dayIndex, 0);
    EXPECT_EQ(record.lastClaimedDayIndex, -1);
    EXPECT_EQ(record.lastClaimedDate, DateTime::MinValue());
    EXPECT_EQ(record.lastClaimedChestIndex, 0);
    EXPECT_EQ(DailyRewardExtensions::GetDailyRewardDayState(s.meta(), 0), State::Claimable);
    EXPECT_EQ(DailyRewardExtensions::GetDailyRewardDayState(s.meta(), 1), State::NonClaimable);
    EXPECT_EQ(DailyRewardExtensions::GetDailyRewardChestState(s.meta(), 1), State::NonClaimable);
    EXPECT_TRUE(DailyRewardExtensions::HasUnclaimedDailyReward(s.meta()));

    // Later level-ups keep the one record as it is.
    s.Record(4, 2, DateTime::MinValue(), 0);
    s.meta().ReplacePlayerLevel(4);
    s.Pass();
    EXPECT_EQ(s.DayIndex(), 4);
}

// Local time runs ten hours ahead: 15:00 UTC on the claim's date is already the next local day,
// and must not count as a new day.
TEST_F(DailyRewardTest, ADayIsClaimedOncePerUtcDayAndMovesOnOnlyOnALaterUtcDate) {
    s.Unlock();
    s.ClaimDays();
    EXPECT_EQ(s.TakeDayEvents(), std::vector<int>{0});
    EXPECT_EQ(s.Held("gold"), 10.0);
    const auto popups = s.TakePopups();
    ASSERT_EQ(popups.size(), 1u);
    ASSERT_NE(popups[0], nullptr);
    EXPECT_EQ(AmountsOf(popups[0]->currencies), (Amounts{{"gold", 10.0}}));
    EXPECT_TRUE(popups[0]->autoOpen);
    EXPECT_EQ(popups[0]->title, "");
    EXPECT_EQ(popups[0]->description, "");
    const DateTime claimedAt(2026, 1, 1, 10, 0, 0, DateTimeKind::Utc);
    EXPECT_EQ(s.meta().dailyReward().lastClaimedDayIndex, 0);
    EXPECT_EQ(s.meta().dailyReward().lastClaimedDate, claimedAt);
    EXPECT_FALSE(s.meta().dailyRewardEntity()->isClaimDailyReward());

    // The same day again: nothing more, and the request is cleared all the same.
    s.ClaimDays();
    EXPECT_TRUE(s.TakeDayEvents().empty());
    EXPECT_TRUE(s.TakePopups().empty());
    EXPECT_EQ(s.Held("gold"), 10.0);
    EXPECT_FALSE(s.meta().dailyRewardEntity()->isClaimDailyReward());

    s.harness.SetUtcNow(DateTime(2026, 1, 1, 15, 0, 0, DateTimeKind::Utc));
    s.Refresh();
    EXPECT_EQ(s.DayIndex(), 0);
    EXPECT_FALSE(s.meta().dailyRewardEntity()->isRefreshDailyRewardDay());

    s.harness.SetUtcNow(DateTime(2026, 1, 2, 0, 30, 0, DateTimeKind::Utc));
    s.Refresh();
    EXPECT_EQ(s.DayIndex(), 1);
    s.Refresh();  // today's reward is not claimed yet
    EXPECT_EQ(s.DayIndex(), 1);
    s.ClaimDays();
    EXPECT_EQ(s.TakeDayEvents(), std::vector<int>{1});
    EXPECT_EQ(s.Held("gold"), 30.0);

    // Three days away still move on by one day only.
    s.harness.SetUtcNow(DateTime(2026, 1, 5, 9, 0, 0, DateTimeKind::Utc));
    s.Refresh();
    s.Refresh();
    EXPECT_EQ(s.DayIndex(), 2);
}

TEST_F(DailyRewardTest, OneClaimGrantsEveryUnclaimedDayInOnePopup) {
    s.Unlock();
    s.Record(2, -1, DateTime::MinValue(), 0);
    s.ClaimDays();
    EXPECT_EQ(s.TakeDayEvents(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(s.Held("gold"), 60.0);
    const auto popups = s.TakePopups();
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(AmountsOf(popups[0]->currencies), (Amounts{{"gold", 60.0}}));
    EXPECT_EQ(s.meta().dailyReward().lastClaimedDayIndex, 2);
    EXPECT_EQ(DailyRewardExtensions::GetDailyRewardDayState(s.meta(), 2), State::Claimed);
}

TEST_F(DailyRewardTest, AChestEveryIntervalOfDaysAndNoneForAnIntervalOfZero) {
    struct Row {
        int interval;
        int dayIndex;
        int claimedBefore;
        std::vector<std::string> boxes;
        int claimedAfter;
    };
    const std::vector<Row> rows = {
        {7, 13, 0, {"chest_1", "chest_2"}, 2},
        {7, 12, 0, {"chest_1"}, 1},
        {7, 13, 2, {}, 2},  // nothing earned since the last claim
        {3, 8, 1, {"chest_2", "chest_3"}, 3},
        {0, 13, 0, {}, 0},
    };
    s.Unlock();
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << "interval " << row.interval << ", day " << row.dayIndex);
        s.config().chestDayInterval = row.interval;
        s.Record(row.dayIndex, row.dayIndex, DateTime::MinValue(), row.claimedBefore);
        const double heldBefore = s.HeldInAll();
        s.ClaimChests();

        const auto boxes = s.TakeBoxEvents();
        std::vector<std::string> ids;
        for (const RecordedEvent& e : boxes) {
            ids.push_back(std::get<std::string>(e.data.at("box_id")));
            EXPECT_EQ(std::get<std::string>(e.data.at("type")), "daily_reward_chest");
        }
        EXPECT_EQ(ids, row.boxes);
        // Each event reports the chests' grants so far: the last one all that the claim gave.
        if (!boxes.empty()) {
            const auto totals = nlohmann::json::parse(std::get<std::string>(boxes.back().data.at("rewards")));
            double reported = 0.0;
            for (const auto& [id, amount] : totals.items()) reported += amount.get<double>();
            EXPECT_EQ(reported, s.HeldInAll() - heldBefore);
        }
        const DailyRewardComponent& record = s.meta().dailyReward();
        EXPECT_EQ(record.lastClaimedChestIndex, row.claimedAfter);
        EXPECT_EQ(record.lastClaimedDate == DateTime::MinValue(), row.boxes.empty());
        EXPECT_EQ(s.TakePopups().size(), row.boxes.empty() ? 0u : 1u);
        EXPECT_EQ(s.HeldInAll() > heldBefore, !row.boxes.empty());
        EXPECT_FALSE(s.meta().dailyRewardEntity()->isClaimDailyRewardChest());
        EXPECT_EQ(DailyRewardExtensions::GetDailyRewardChestState(s.meta(), row.claimedAfter + 1), State::NonClaimable);
    }
    EXPECT_FALSE(DailyRewardExtensions::HasUnclaimedDailyReward(s.meta()));
}

// The preview of a day and of a chest, the claim of each and the same in another launch (another
// global seed) all give one grant; neither disturbs the global random sequence.
TEST(DailyRewardSeedTest, PreviewsAndClaimsPickTheSameEntryInEveryLaunch) {
    struct Picks {
        Amounts dayPreview, dayGrant, chestPreview, chestGrant;
    };
    auto launch = [](int seed) {
        Session s(seed);
        s.Unlock();
        s.Record(13, 12, DateTime::MinValue(), 1);
        Picks picks;
        const engine::Random::State before = engine::Random::state();
        auto& day = s.ViewModel<DailyRewardViewModel>();
        day.Initialize(BindingValue(13));
        picks.dayPreview = AmountsOf(day.Rewards());
        auto& chest = s.ViewModel<DailyRewardChestViewModel>();
        chest.Initialize(BindingValue(2));
        picks.chestPreview = AmountsOf(chest.Rewards());
        EXPECT_EQ(day.DayInWeek(), 7);
        EXPECT_EQ(chest.Day(), 14);

        s.ClaimDays();
        auto popups = s.TakePopups();
        EXPECT_EQ(popups.size(), 1u);
        if (!popups.empty()) picks.dayGrant = AmountsOf(popups[0]->currencies);
        s.ClaimChests();
        popups = s.TakePopups();
        EXPECT_EQ(popups.size(), 1u);
        if (!popups.empty()) picks.chestGrant = AmountsOf(popups[0]->currencies);
        EXPECT_EQ(engine::Random::state(), before);
        return picks;
    };

    const Picks first = launch(1);
    EXPECT_FALSE(first.dayPreview.empty());
    EXPECT_FALSE(first.chestPreview.empty());
    EXPECT_EQ(first.dayGrant, first.dayPreview);
    EXPECT_EQ(first.chestGrant, first.chestPreview);
    const Picks relaunched = launch(4711);
    EXPECT_EQ(relaunched.dayPreview, first.dayPreview);
    EXPECT_EQ(relaunched.dayGrant, first.dayGrant);
    EXPECT_EQ(relaunched.chestPreview, first.chestPreview);
    EXPECT_EQ(relaunched.chestGrant, first.chestGrant);
}

// The day indices of a "Rewards" list with their row templates, and the numbers of "Chests".
std::vector<std::pair<int, int>> Days(const DailyRewardsViewModel& vm) {
    std::vector<std::pair<int, int>> days;
    if (vm.Rewards())
        for (const BindingValue& item : *vm.Rewards())
            if (const auto* data = item.As<UIListBinder::ListBindingIndexData>())
                days.emplace_back(data->data.As<int>() ? *data->data.As<int>() : -1, data->index);
    return days;
}
std::vector<int> Chests(const DailyRewardsViewModel& vm) {
    std::vector<int> chests;
    if (vm.Chests())
        for (const BindingValue& item : *vm.Chests()) chests.push_back(item.As<int>() ? *item.As<int>() : -1);
    return chests;
}
std::vector<std::pair<int, int>> Week(int first) {
    std::vector<std::pair<int, int>> days;
    for (int day = first; day < first + 7; ++day) days.emplace_back(day, day % 7 == 6 ? 1 : 0);
    return days;
}

TEST_F(DailyRewardTest, TheScreenShowsTheCurrentWeekChestSetAndTimeToMidnight) {
    auto& screen = s.ViewModel<DailyRewardsViewModel>();
    screen.Initialize({});
    EXPECT_FALSE(screen.IsUnlocked());
    EXPECT_EQ(screen.Rewards(), nullptr);

    s.Unlock();  // the record's event reaches the screen
    EXPECT_TRUE(screen.IsUnlocked());
    EXPECT_EQ(screen.CurrentDay(), 1);
    EXPECT_EQ(Days(screen), Week(0));
    EXPECT_EQ(Chests(screen), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(screen.ChestProgression(), 0.0f);

    s.harness.SetUtcNow(DateTime(2026, 1, 1, 10, 47, 30, DateTimeKind::Utc));
    s.harness.Step();
    EXPECT_EQ(screen.RemainingTime(), "13h 12m");
    int timeChanges = 0;
    screen.AddPropertyChanged(AViewModel::PropertyChangedHandler(
        &timeChanges, [&](AViewModel*, const std::string& name) { timeChanges += name == "RemainingTime" ? 1 : 0; }));
    s.harness.SetUtcNow(DateTime(2026, 1, 1, 10, 47, 45, DateTimeKind::Utc));
    s.harness.Step();  // another second, the same text
    EXPECT_EQ(timeChanges, 0);

    // The last day of week 0 claimed: the week stays until the day moves on.
    s.Record(6, 6, DateTime::MinValue(), 0);
    EXPECT_EQ(screen.CurrentDay(), 7);
    EXPECT_EQ(Days(screen), Week(0));
    s.Record(7, 6, DateTime::MinValue(), 0);
    EXPECT_EQ(Days(screen), Week(7));

    s.Record(13, 13, DateTime::MinValue(), 0);
    EXPECT_EQ(screen.ChestProgression(), 0.4f);

    // Chests every day: the fifth chest claimed on the day that earns it keeps set 1 to 5 shown.
    s.config().chestDayInterval = 1;
    s.Record(4, 4, DateTime::MinValue(), 5);
    EXPECT_EQ(Chests(screen), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(screen.ChestProgression(), 1.0f);
    s.Record(5, 5, DateTime::MinValue(), 5);
    EXPECT_EQ(Chests(screen), (std::vector<int>{6, 7, 8, 9, 10}));
    EXPECT_EQ(screen.ChestProgression(), 0.2f);

    // An interval of 0 earns nothing and shows no progress.
    s.config().chestDayInterval = 0;
    s.Record(20, 20, DateTime::MinValue(), 0);
    EXPECT_EQ(screen.ChestProgression(), 0.0f);
    EXPECT_EQ(Chests(screen), (std::vector<int>{1, 2, 3, 4, 5}));

    // The claim buttons set the requests on the record.
    screen.ClaimDayRewards();
    screen.ClaimChestRewards();
    EXPECT_TRUE(s.meta().dailyRewardEntity()->isClaimDailyReward());
    EXPECT_TRUE(s.meta().dailyRewardEntity()->isClaimDailyRewardChest());
    screen.Destroy();
}

TEST_F(DailyRewardTest, DayAndChestEntriesFollowTheRecord) {
    s.Unlock();
    s.Record(8, 7, DateTime::MinValue(), 0);
    auto& day = s.ViewModel<DailyRewardViewModel>();
    day.Initialize(BindingValue(8));
    auto& chest = s.ViewModel<DailyRewardChestViewModel>();
    chest.Initialize(BindingValue(1));
    EXPECT_EQ(day.DayInWeek(), 2);
    EXPECT_EQ(AmountsOf(day.Rewards()), (Amounts{{"gold", 20.0}}));  // the "-" and empty texts are no entries
    EXPECT_EQ(day.CurrentState(), State::Claimable);
    EXPECT_EQ(chest.Day(), 7);
    EXPECT_EQ(chest.CurrentState(), State::Claimable);

    s.ClaimDays();
    s.ClaimChests();
    EXPECT_EQ(day.CurrentState(), State::Claimed);
    EXPECT_EQ(chest.CurrentState(), State::Claimed);

    // Destroyed, they no longer listen: a later change reaches nobody.
    day.Destroy();
    chest.Destroy();
    s.Record(9, 7, DateTime::MinValue(), 0);
    EXPECT_EQ(day.CurrentState(), State::Claimed);
}

}  // namespace
