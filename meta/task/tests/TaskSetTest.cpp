// Task sets as the task list runs them: unlocking at the player's level, expiry at the schedule's
// time across a UTC date change and the refresh that follows, an earlier schedule adopted, and a
// chest whose previewed contents are exactly what its claim grants.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "meta/task/tests/TaskWorld.h"
#include "meta/taskset/TaskChestViewModel.h"
#include "meta/taskset/TaskExtensions.h"
#include "meta/taskset/TaskSetExtensions.h"
#include "meta/taskset/TaskSetViewModel.h"
#include "platform/engine/Random.h"

namespace {

using engine::DateTime;
using engine::DateTimeKind;
using task_testing::TaskWorld;

int SetCount(TaskWorld& w) { return static_cast<int>(w.meta().GetGroup(MetaMatcher::TaskSet()).count()); }

TEST(TaskSetTest, SetsUnlockAtTheirLevelOnceWithTheirTasksChestsAndExpiry) {
    TaskWorld w;
    ASSERT_TRUE(w.ok);
    w.meta().SetPlayerLevel(1);
    w.Frame();
    EXPECT_EQ(SetCount(w), 0);

    // Skipping past both unlock levels creates each set once.
    w.meta().ReplacePlayerLevel(5);
    w.Frame();
    ASSERT_EQ(SetCount(w), 2);
    MetaEntity* daily = w.Set("daily");
    ASSERT_NE(daily, nullptr);
    EXPECT_EQ(daily->taskSet().expireTime->ToIsoString(),
              DateTime(2026, 3, 15, 0, 0, 0, DateTimeKind::Utc).ToIsoString());
    ASSERT_TRUE(daily->hasTaskProgression());
    EXPECT_EQ(daily->taskProgression().currentPoint, 0);
    EXPECT_TRUE(daily->taskProgression().claimedRewards->empty());
    for (const std::string& task : task_testing::DAILY_TASKS) EXPECT_NE(w.Task("daily", task), nullptr) << task;

    MetaEntity* weekly = w.Set("weekly");
    ASSERT_NE(weekly, nullptr);
    EXPECT_FALSE(weekly->taskSet().expireTime.has_value());
    EXPECT_FALSE(weekly->hasTaskProgression());
    EXPECT_FALSE(TaskSetExtensions::HasUnclaimedTaskSetChest(*weekly));

    w.meta().ReplacePlayerLevel(6);
    w.Frame();
    EXPECT_EQ(SetCount(w), 2);
    EXPECT_EQ(w.Set("daily"), daily);

    // A chest amount grows with the levels past the set's unlock level: 10 × 2^(6 − 2).
    const OrvelScriptFunctionPtr amount =
        OrvelScript::ParseFunction(R"(#GetTaskChestAmount("modifier":2.0,"baseValue":10.0))");
    ASSERT_NE(amount, nullptr);
    FunctionData chest;
    chest.source = "daily";
    EXPECT_EQ(amount->Execute(&chest).As<double>(), 160.0);
    EXPECT_FALSE(amount->Execute(nullptr).HasValue());

    // The set's view: no expiry shows an empty countdown; a set without chests keeps its points.
    auto* view = w.harness.CreateObject("weekly")->AddBehaviour<TaskSetViewModel>();
    view->Initialize(BindingValue(std::string("weekly")));
    EXPECT_EQ(view->RemainingTime(), "");
    EXPECT_EQ(view->MaxPoint(), 0);
    EXPECT_TRUE(view->Rewards().empty());
    view->Destroy();
}

TEST(TaskSetTest, ASetExpiresAtMidnightUtcAndIsReplacedByAFreshOne) {
    TaskWorld w(DateTime(2026, 12, 31, 13, 45, 0, DateTimeKind::Utc));
    ASSERT_TRUE(w.ok);
    w.meta().SetPlayerLevel(2);
    w.Frame();
    MetaEntity* old = w.Set("daily");
    ASSERT_NE(old, nullptr);
    const int oldCreation = old->creationIndex();
    EXPECT_EQ(old->taskSet().expireTime->ToIsoString(), "2027-01-01T00:00:00.0000000Z");
    TaskSetExtensions::AddTaskSetPoint(w.meta(), "daily", 12);
    old->AddClaimTaskSetReward(0);
    w.Frame();
    EXPECT_EQ(old->taskProgression().claimedRewards->size(), 1u);
    QuestEntity* oldTask = w.Task("daily", "t_open");
    oldTask->ReplaceTask(2, 3);

    auto* view = w.harness.CreateObject("daily")->AddBehaviour<TaskSetViewModel>();
    view->Initialize(BindingValue(old));
    EXPECT_EQ(view->RemainingTime(), "10h 15m");
    EXPECT_EQ(view->CurrentPoint(), 12);
    EXPECT_EQ(view->MaxPoint(), 30);

    // A second before midnight nothing expires; at midnight the next check, within a second of
    // play, replaces the set.
    w.harness.SetUtcNow(DateTime(2026, 12, 31, 23, 59, 59, DateTimeKind::Utc));
    w.Frame(1.0f);
    EXPECT_EQ(w.Set("daily"), old);
    EXPECT_EQ(view->RemainingTime(), "1s");
    w.harness.SetUtcNow(DateTime(2027, 1, 1, 0, 0, 0, DateTimeKind::Utc));
    w.Frame(0.5f);
    EXPECT_EQ(w.Set("daily"), old);
    w.Frame(0.5f);

    MetaEntity* fresh = w.Set("daily");
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh != old || fresh->creationIndex() != oldCreation);
    EXPECT_EQ(SetCount(w), 1);
    EXPECT_EQ(fresh->taskSet().expireTime->ToIsoString(), "2027-01-02T00:00:00.0000000Z");
    EXPECT_EQ(fresh->taskProgression().currentPoint, 0);
    EXPECT_TRUE(fresh->taskProgression().claimedRewards->empty());
    EXPECT_EQ(ContextsExtensions::GetEntitiesWithTaskSetTask(w.quest(), "daily").size(),
              task_testing::DAILY_TASKS.size());
    EXPECT_EQ(w.Task("daily", "t_open")->task().current, 0.0);
    view->Destroy();
}

TEST(TaskSetTest, ARefreshBeforeTheExpiryAdoptsAnEarlierScheduleInPlace) {
    TaskWorld w;
    w.meta().SetPlayerLevel(2);
    w.Frame();
    MetaEntity* set = w.Set("daily");
    const DateTime next = *set->taskSet().expireTime;
    set->taskSet().expireTime = next.AddDays(2);  // as stored under a later schedule
    set->isRefreshTaskSet(true);
    w.Frame();
    EXPECT_EQ(w.Set("daily"), set);
    EXPECT_FALSE(set->isRefreshTaskSet());
    EXPECT_EQ(set->taskSet().expireTime->ToIsoString(), next.ToIsoString());
}

TEST(TaskSetTest, AChestPreviewShowsExactlyWhatItsClaimGrants) {
    TaskWorld w;
    ASSERT_TRUE(w.ok);
    w.meta().SetPlayerLevel(2);
    w.Frame();
    MetaEntity* set = w.Set("daily");

    for (int index : {1, 2}) {
        SCOPED_TRACE(index);
        auto* chest = w.harness.CreateObject("chest")->AddBehaviour<TaskChestViewModel>();
        chest->Initialize(BindingValue(TaskChestViewModel::ChestData("daily", index)));
        EXPECT_EQ(chest->RequiredPoint(), index == 1 ? 20 : 30);
        EXPECT_EQ(chest->CurrentState(), TaskChestViewModel::State::NonClaimable);
        std::map<std::string, double> preview;
        for (const auto& [id, reward] : *chest->Rewards()) preview[id] += reward->amount;

        chest->Claim();  // not reached yet
        w.Frame();
        EXPECT_FALSE(set->hasClaimTaskSetReward());

        TaskSetExtensions::AddTaskSetPoint(w.meta(), "daily", index == 1 ? 20 : 15);
        chest->OnTaskProgression(set, 0, nullptr);  // the list's event systems are not run here
        EXPECT_EQ(chest->CurrentState(), TaskChestViewModel::State::Claimable);
        EXPECT_TRUE(TaskExtensions::HasReadyTask(*set));

        // Other draws between the preview and the grant do not change what the grant gives.
        for (int k = 0; k < 5; ++k) engine::Random::Range(0.0f, 1.0f);
        std::map<std::string, double> before;
        for (const char* id : {"gold", "diamond", "energy", "star", "xp"}) before[id] = w.Wallet(id);
        w.layer.requests.clear();
        chest->Claim();
        chest->Claim();  // pending already
        w.Frame();

        std::map<std::string, double> granted;
        for (const char* id : {"gold", "diamond", "energy", "star", "xp"})
            if (w.Wallet(id) != before[id]) granted[id] = w.Wallet(id) - before[id];
        EXPECT_EQ(granted, preview);
        const auto popups = w.Popups();
        ASSERT_EQ(popups.size(), 1u);
        const std::map<std::string, double> shown(popups[0].begin(), popups[0].end());
        EXPECT_EQ(shown, preview);
        chest->OnTaskProgression(set, 0, nullptr);
        EXPECT_EQ(chest->CurrentState(), TaskChestViewModel::State::Claimed);
        const auto opened = w.Events("box_open");
        ASSERT_FALSE(opened.empty());
        EXPECT_EQ(std::get<std::string>(opened.back()->data.at("box_id")), "chest_" + std::to_string(index));
        EXPECT_EQ(std::get<std::string>(opened.back()->data.at("type")), "daily");
        chest->Destroy();
    }
    EXPECT_EQ(*set->taskProgression().claimedRewards, (std::vector<int>{1, 2}));
    // Chest 0 is still open to claim.
    EXPECT_TRUE(TaskSetExtensions::HasUnclaimedTaskSetChest(*set));

    // The seed is a fixed function of the expiry and the index.
    const DateTime expiry = *set->taskSet().expireTime;
    EXPECT_EQ(TaskSetExtensions::GetChestSeed(expiry, 1), TaskSetExtensions::GetChestSeed(expiry, 1));
    EXPECT_NE(TaskSetExtensions::GetChestSeed(expiry, 1), TaskSetExtensions::GetChestSeed(expiry, 2));
    EXPECT_NE(TaskSetExtensions::GetChestSeed(expiry, 1), TaskSetExtensions::GetChestSeed(expiry.AddDays(1), 1));
}

TEST(TaskSetTest, ChestsOfTwoSetsClaimedInOnePassShowOnePopup) {
    TaskWorld w;
    ASSERT_TRUE(w.ok);
    w.meta().SetPlayerLevel(9);
    w.Frame();
    TaskSetExtensions::AddTaskSetPoint(w.meta(), "daily", 10);
    w.Set("daily")->AddClaimTaskSetReward(0);
    w.Set("bonus")->AddClaimTaskSetReward(0);
    w.Set("weekly")->AddClaimTaskSetReward(0);  // a set without chests: the request stays
    w.Frame();

    EXPECT_EQ(w.Wallet("gold"), 105.0);
    EXPECT_EQ(w.Popups(), (std::vector<std::vector<std::pair<std::string, double>>>{{{"gold", 105.0}}}));
    const auto opened = w.Events("box_open");
    ASSERT_EQ(opened.size(), 2u);
    // Each event carries the totals gathered up to its chest.
    EXPECT_EQ(std::get<std::string>(opened[0]->data.at("rewards")), R"({"gold":100.0})");
    EXPECT_EQ(std::get<std::string>(opened[1]->data.at("rewards")), R"({"gold":105.0})");
    EXPECT_TRUE(w.Set("weekly")->hasClaimTaskSetReward());
    EXPECT_FALSE(w.Set("daily")->hasClaimTaskSetReward());
}

}  // namespace
