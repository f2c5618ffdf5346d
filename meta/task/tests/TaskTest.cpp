// Tasks as the task list runs them: each tracker counts its own event and nothing else, capped at
// the goal; a claim pays once and reports "task_complete"; two claims of one pass that give points
// to one set add up and show one popup; a chain runs through its links; and a task's card.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ecs/gen/GameApi.gen.h"
#include "meta/currency/CurrencyExtensions.h"
#include "meta/task/TaskViewModel.h"
#include "meta/task/tests/TaskWorld.h"
#include "meta/taskset/TaskExtensions.h"
#include "meta/taskset/TaskSetExtensions.h"

namespace {

using engine::DateTime;
using engine::DateTimeKind;
using task_testing::TaskWorld;

std::vector<double> Progress(TaskWorld& w) {
    std::vector<double> current;
    for (const std::string& id : task_testing::DAILY_TASKS) {
        QuestEntity* task = w.Task("daily", id);
        current.push_back(task != nullptr ? task->task().current : -1.0);
    }
    return current;
}

void EnterLevel(TaskWorld& w) {
    GameEntity* state = w.game().CreateEntity();
    state->isLevelGameState(true);
    state->isOnEnteredGameState(true);
}

TEST(TaskTest, EachTrackerCountsItsOwnEventCappedAtTheGoal) {
    // Progress of t_earn (goal 250), t_spend (150), t_level (2), t_reach (5), t_open (3), t_login (3)
    // after the set appears at level 2 and after the action and two more frames. A login task
    // counts today at once; the reach task shows the level; the level-up task counts the level
    // change that unlocked its set, which the trackers see in the pass that made it.
    const std::vector<double> start = {0, 0, 1, 2, 0, 1};
    const struct {
        const char* what;
        std::function<void(TaskWorld&)> act;
        std::vector<double> expected;
    } cases[] = {
        {"earning 300 gold",
         [](TaskWorld& w) { CurrencyExtensions::AddCurrency(w.meta(), "gold", 300); },
         {250, 0, 1, 2, 0, 1}},
        {"earning diamonds", [](TaskWorld& w) { CurrencyExtensions::AddCurrency(w.meta(), "diamond", 300); }, start},
        {"spending 100 gold",
         [](TaskWorld& w) { CurrencyExtensions::SpendCurrency(w.meta(), "gold", 100); },
         {0, 100, 1, 2, 0, 1}},
        {"a level up", [](TaskWorld& w) { w.meta().ReplacePlayerLevel(3); }, {0, 0, 2, 3, 0, 1}},
        {"skipping from level 2 to 7", [](TaskWorld& w) { w.meta().ReplacePlayerLevel(7); }, {0, 0, 2, 5, 0, 1}},
        {"entering the game twice in one frame",
         [](TaskWorld& w) {
             EnterLevel(w);
             EnterLevel(w);
         },
         {0, 0, 1, 2, 1, 1}},
        {"entering the game on the next UTC day",
         [](TaskWorld& w) {
             w.harness.SetUtcNow(DateTime(2026, 3, 15, 0, 0, 1, DateTimeKind::Utc));
             EnterLevel(w);
         },
         {0, 0, 1, 2, 1, 2}},
        {"entering the game later the same UTC day",
         [](TaskWorld& w) {
             w.harness.SetUtcNow(DateTime(2026, 3, 14, 23, 59, 0, DateTimeKind::Utc));
             EnterLevel(w);
         },
         {0, 0, 1, 2, 1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TaskWorld w;
        ASSERT_TRUE(w.ok);
        w.meta().SetPlayerLevel(2);
        w.Frame();
        EXPECT_EQ(Progress(w), start);
        c.act(w);
        w.Frame();
        w.Frame();  // the per-frame currency totals are gone: nothing counts twice
        EXPECT_EQ(Progress(w), c.expected);
    }
}

TEST(TaskTest, AClaimPaysOnceAndReportsTaskComplete) {
    TaskWorld w;
    ASSERT_TRUE(w.ok);
    w.meta().SetPlayerLevel(2);
    w.Frame();
    CurrencyExtensions::AddCurrency(w.meta(), "gold", 300);
    w.Frame();
    QuestEntity* earn = w.Task("daily", "t_earn");

    auto* card = w.harness.CreateObject("card")->AddBehaviour<TaskViewModel>();
    card->Initialize(BindingValue(earn));
    EXPECT_EQ(card->Description(), "Earn 250 gold");
    EXPECT_EQ(card->CurrentStatus(), TaskViewModel::Status::Ready);
    EXPECT_EQ(card->ProgressionNormalized(), 1.0);
    EXPECT_EQ(card->GoalAmountFormatted(), "250");
    ASSERT_NE(card->Rewards(), nullptr);
    ASSERT_EQ(card->Rewards()->size(), 2u);  // the diamond and the set's points, previewed
    EXPECT_EQ(w.Wallet("diamond"), 0.0);  // a preview grants nothing

    card->CompleteTask();
    card->CompleteTask();  // pending already
    QuestEntity* spend = w.Task("daily", "t_spend");
    spend->AddCompleteTask({0.5f, 0.5f});  // below its goal: only the request goes
    w.Frame();

    EXPECT_EQ(w.Wallet("diamond"), 1.0);
    EXPECT_EQ(w.Trophies(), 3);  // one per point the claim gave its set
    EXPECT_EQ(w.Wallet("energy"), 0.0);
    EXPECT_TRUE(earn->isTaskCompleted());
    EXPECT_FALSE(spend->hasCompleteTask());
    EXPECT_FALSE(spend->isTaskCompleted());
    card->OnTaskCompleted(earn);  // the quest context's event systems are not run here
    EXPECT_EQ(card->CurrentStatus(), TaskViewModel::Status::Completed);

    const auto completed = w.Events("task_complete");
    ASSERT_EQ(completed.size(), 1u);
    EXPECT_EQ(std::get<std::string>(completed[0]->data.at("task_id")), "t_earn");
    EXPECT_EQ(std::get<std::string>(completed[0]->data.at("type")), "daily");
    EXPECT_EQ(std::get<std::string>(completed[0]->data.at("rewards")), R"({"diamond":1.0})");
    EXPECT_EQ(w.Popups(), (std::vector<std::vector<std::pair<std::string, double>>>{{{"diamond", 1.0}}}));

    // A completed task is not paid again.
    earn->AddCompleteTask({0.5f, 0.5f});
    w.Frame();
    EXPECT_EQ(w.Wallet("diamond"), 1.0);
    EXPECT_EQ(w.Events("task_complete").size(), 1u);
    EXPECT_EQ(w.Popups().size(), 1u);
    card->Destroy();
    EXPECT_FALSE(earn->hasTaskListener());

    // A goal of 0 shows no progress rather than a division by zero.
    QuestEntity* empty = w.quest().CreateEntity();
    empty->AddTask(0, 0);
    auto* zero = w.harness.CreateObject("zero")->AddBehaviour<TaskViewModel>();
    zero->Initialize(empty);
    EXPECT_EQ(zero->ProgressionNormalized(), 0.0);
    zero->Destroy();
}

TEST(TaskTest, TwoClaimsOfOnePassGivingPointsToOneSetAddUp) {
    TaskWorld w;
    ASSERT_TRUE(w.ok);
    w.meta().SetPlayerLevel(2);
    w.Frame();
    CurrencyExtensions::AddCurrency(w.meta(), "gold", 300);
    w.Frame();
    QuestEntity* earn = w.Task("daily", "t_earn");
    QuestEntity* login = w.Task("daily", "t_login");
    login->ReplaceTask(3, 3);
    earn->AddCompleteTask({0.5f, 0.5f});
    login->AddCompleteTask({0.5f, 0.5f});
    // Earned in the same frame as the claims: the trackers after the claims still count it.
    CurrencyExtensions::AddCurrency(w.meta(), "diamond", 5);
    QuestEntity* chain = TaskSetExtensions::CreateTask("t_chain", "", 0);
    CurrencyExtensions::AddCurrency(w.meta(), "gold", 100);

    ASSERT_NO_THROW(w.Frame());
    // The first claim's 3 points send 3 trophies; after the second the pass holds 3 + 2 points
    // for the set, which send 5 more.
    EXPECT_EQ(w.Trophies(), 8);
    EXPECT_TRUE(earn->isTaskCompleted());
    EXPECT_TRUE(login->isTaskCompleted());
    EXPECT_EQ(chain->task().current, 150.0);  // the 100 and the login task's 50 gold
    EXPECT_EQ(w.Popups(),
              (std::vector<std::vector<std::pair<std::string, double>>>{{{"diamond", 1.0}, {"gold", 50.0}}}));
    const auto completed = w.Events("task_complete");
    ASSERT_EQ(completed.size(), 2u);
    // Each event carries the totals gathered so far in the pass.
    EXPECT_EQ(std::get<std::string>(completed[1]->data.at("rewards")), R"({"diamond":1.0,"gold":50.0})");
}

TEST(TaskTest, AChainRunsThroughItsLinksAndTheLastClaimCompletesIt) {
    TaskWorld w;
    ASSERT_TRUE(w.ok);
    QuestEntity* link = TaskSetExtensions::CreateTask("t_chain", "", 0);
    ASSERT_NE(link, nullptr);
    const std::vector<std::pair<double, std::string>> links = {{1500, "1.5k"}, {3000, "3.0k"}, {6000, "6.0k"}};
    for (std::size_t i = 0; i < links.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(link, nullptr);
        EXPECT_EQ(link->chainedTask().currentIndex, static_cast<int>(i));
        EXPECT_EQ(link->task().goal, links[i].first);
        EXPECT_EQ(TaskExtensions::GetTaskDescription(*link), "Earn " + links[i].second + " gold");
        CurrencyExtensions::AddCurrency(w.meta(), "gold", 10000);
        w.Frame();
        link->AddCompleteTask({0.5f, 0.5f});
        w.Frame();
        EXPECT_EQ(std::get<std::string>(w.Events("task_complete").back()->data.at("task_id")),
                  "t_chain_" + std::to_string(i));
        EXPECT_EQ(std::get<std::string>(w.Events("task_complete").back()->data.at("type")), "");
        const auto& chain = ContextsExtensions::GetEntitiesWithConfigId(w.quest(), "t_chain");
        ASSERT_EQ(chain.size(), 1u);
        link = *chain.begin();
    }
    EXPECT_TRUE(link->isTaskCompleted());
    EXPECT_EQ(link->chainedTask().currentIndex, 2);
    EXPECT_EQ(w.Wallet("star"), 3.0);
}

TEST(TaskTest, PlaceholdersTheTaskFunctionDoesNotWriteStayAsWritten) {
    TaskWorld w;
    w.meta().SetPlayerLevel(2);
    w.Frame();
    EXPECT_EQ(TaskExtensions::GetTaskDescription(*w.Task("daily", "t_reach")), "Reach level 5 {later}");
}

}  // namespace
