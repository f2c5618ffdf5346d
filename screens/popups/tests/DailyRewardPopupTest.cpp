// The daily-reward popup of the shipped UI root as a player sees it: the current day and the time
// to the next, the week's days with their rewards and states, the chest set with its progress;
// a claim from a day's button granting that day and marking it claimed in the open popup.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/game/Game.h"
#include "core/script/OrvelScript.h"
#include "gameui/shortcuts/UIViews.h"
#include "meta/currency/AddCurrencyOrvelScriptFunction.h"
#include "meta/currency/CurrencyExtensions.h"
#include "meta/dailyreward/DailyRewardSystems.h"
#include "meta/dailyreward/DailyRewardViewModels.h"
#include "platform/engine/RectTransform.h"
#include "platform/render/Renderer.h"
#include "screens/popups/DailyRewardPopup.h"
#include "screens/popups/tests/PopupsFixture.h"

namespace popups_testing {
namespace {

using engine::DateTime;
using engine::DateTimeKind;

// Day k of the week gives 10·k gold; a chest every 3 days gives 5 gold.
constexpr const char* DAILY_CONFIG = R"~({
  "daily_reward_config": {"DailyRewardConfig": {
    "unlockLevel": 3,
    "chestDayInterval": 3,
    "chestRewardPool": ["#AddCurrency(\"currency\":\"gold\",\"amount\":5)"],
    "dayRewardPool": {
      "1": ["#AddCurrency(\"currency\":\"gold\",\"amount\":10)"],
      "2": ["#AddCurrency(\"currency\":\"gold\",\"amount\":20)"],
      "3": ["#AddCurrency(\"currency\":\"gold\",\"amount\":30)"],
      "4": ["#AddCurrency(\"currency\":\"gold\",\"amount\":40)"],
      "5": ["#AddCurrency(\"currency\":\"gold\",\"amount\":50)"],
      "6": ["#AddCurrency(\"currency\":\"gold\",\"amount\":60)"],
      "7": ["#AddCurrency(\"currency\":\"gold\",\"amount\":70)"]
    }}}
})~";

class DailyRewardPopupTest : public PopupsTest {
protected:
    DailyRewardPopupTest() {
        OrvelScript::AddFunction<AddCurrencyOrvelScriptFunction>("AddCurrency");
        EXPECT_TRUE(ConfigManager::LoadJsonData(DAILY_CONFIG));
        systems.Add(std::make_unique<DailyRewardSystems>(Contexts::sharedInstance()));
        Game::CreateSystems(systems, Contexts::sharedInstance(), {"MetaEventSystems"});
        harness.SetUtcNow(DateTime(2026, 1, 1, 10, 47, 30, DateTimeKind::Utc));
    }
    void Pass() { static_cast<ecs::IExecuteSystem&>(systems).Execute(); }

    engine::SceneObject& Window() { return Node<DailyRewardPopup>("Window"); }
    std::string Text(engine::SceneObject& o, const std::string& path) {
        engine::SceneObject* found = o.Find(path);
        EXPECT_NE(found, nullptr) << path;
        return found != nullptr ? found->GetBehaviour<engine::Text>()->text : std::string();
    }
    // The rows a list shows, in order.
    std::vector<engine::SceneObject*> Rows(const std::string& list) {
        std::vector<engine::SceneObject*> rows;
        for (engine::SceneObject* row : Window().Find(list)->children())
            if (row->activeSelf()) rows.push_back(row);
        return rows;
    }
    // Which of a row's state overlays are shown: "Claimed", its button or "Locked".
    static std::string StateShown(engine::SceneObject& row, const char* button) {
        std::string shown;
        if (row.Find("Claimed")->activeSelf()) shown += "Claimed";
        if (row.Find(button)->activeSelf()) shown += button;
        if (row.Find("Locked")->activeSelf()) shown += "Locked";
        return shown;
    }

    Feature systems;
};

TEST_F(DailyRewardPopupTest, ShowsTheCurrentDayWeekAndChestsAndAClaimMarksTheDay) {
    // Day 3 today; days 1 and 2 claimed; one chest earned (every 3 days), none opened.
    meta().SetDailyReward(2, 1, DateTime(2025, 12, 31, 9, 0, 0, DateTimeKind::Utc), 0);
    Pass();
    UIViews::Popup::DailyReward().Show();
    Settle();

    EXPECT_EQ(Text(Window(), "CurrentDay"), "Day 3");
    EXPECT_EQ(Text(Window(), "RemainingTime"), "Next day in 13h 12m");
    EXPECT_FALSE(Window().Find("LockedText")->activeSelf());

    const auto days = Rows("Days/List");
    ASSERT_EQ(days.size(), 7u);
    const std::vector<std::string> dayStates = {"Claimed", "Claimed", "ClaimButton", "Locked",
                                                "Locked",  "Locked",  "Locked"};
    for (std::size_t i = 0; i < days.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Text(*days[i], "DayLabel"), "Day " + std::to_string(i + 1));
        EXPECT_EQ(StateShown(*days[i], "ClaimButton"), dayStates[i]);
        const auto rewards = days[i]->Find("Rewards/List")->children();
        ASSERT_FALSE(rewards.empty());
        EXPECT_EQ(Text(*rewards[0], "Amount"), std::to_string(10 * (i + 1)));
    }
    // The seventh day has its own row; the grid puts the week in two rows.
    EXPECT_NE(days[6]->GetBehaviour<DailyRewardViewModel>(), nullptr);
    EXPECT_EQ(days[6]->name().rfind("DailyRewardDaySeven", 0), 0u);
    const float firstRow = engine::RectTransform::Ensure(*days[0]).anchoredPosition().y;
    EXPECT_EQ(engine::RectTransform::Ensure(*days[3]).anchoredPosition().y, firstRow);
    EXPECT_LT(engine::RectTransform::Ensure(*days[4]).anchoredPosition().y, firstRow);
    EXPECT_LT(engine::RectTransform::Ensure(*days[0]).anchoredPosition().x,
              engine::RectTransform::Ensure(*days[1]).anchoredPosition().x);

    const auto chests = Rows("Chests/List");
    ASSERT_EQ(chests.size(), 5u);
    for (std::size_t i = 0; i < chests.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Text(*chests[i], "DayLabel"), "Day " + std::to_string(3 * (i + 1)));
        EXPECT_EQ(StateShown(*chests[i], "OpenButton"), i == 0 ? "OpenButton" : "Locked");
    }
    EXPECT_FLOAT_EQ(Window().Find("ChestTrack/Fill")->GetBehaviour<engine::Image>()->fillAmount(), 0.2f);

    // The third day's button asks for the claim; the systems grant it and the open popup follows.
    days[2]->Find("ClaimButton")->GetBehaviour<engine::Button>()->Press();
    Pass();
    Settle();
    EXPECT_EQ(CurrencyExtensions::GetCurrency(meta(), "gold"), 30.0);
    EXPECT_EQ(StateShown(*days[2], "ClaimButton"), "Claimed");
    EXPECT_EQ(StateShown(*days[3], "ClaimButton"), "Locked");
}

// The frame around a day's cell, drawn at the full 1080x1920 screen: its top edge, in the margin
// by which the frame exceeds the cell.
engine::Color32 FrameEdge(const render::Pixels& pixels, engine::SceneObject& day) {
    const engine::RectTransform& cell = engine::RectTransform::Ensure(day);
    // The window is centred on the screen and the week's list 230 above its centre.
    const float x = 540.0f + cell.anchoredPosition().x;
    const float top = 960.0f + 230.0f + cell.anchoredPosition().y + cell.sizeDelta().y / 2.0f + 3.0f;
    return pixels.At(static_cast<int>(x), static_cast<int>(1920.0f - top));
}
bool Greenish(engine::Color32 c) { return c.g > c.r + 60 && c.g > c.b + 60; }

TEST_F(DailyRewardPopupTest, TheClaimableDayIsDrawnFramedUntilItIsClaimed) {
    meta().SetDailyReward(2, 1, DateTime(2025, 12, 31, 9, 0, 0, DateTimeKind::Utc), 0);
    Pass();
    UIViews::Popup::DailyReward().Show();
    Settle();
    const auto days = Rows("Days/List");
    ASSERT_EQ(days.size(), 7u);
    auto renderer = render::Renderer::CreateOffscreen(1080, 1920);
    renderer->RenderFrame();
    render::Pixels pixels = renderer->ReadPixels();
    EXPECT_TRUE(Greenish(FrameEdge(pixels, *days[2])));
    EXPECT_FALSE(Greenish(FrameEdge(pixels, *days[3])));
    EXPECT_FALSE(Greenish(FrameEdge(pixels, *days[1])));

    days[2]->Find("ClaimButton")->GetBehaviour<engine::Button>()->Press();
    Pass();
    Settle();
    UIViews::Popup::Reward().Hide();  // the reward popup opened over the window
    Settle();
    renderer->RenderFrame();
    pixels = renderer->ReadPixels();
    EXPECT_FALSE(Greenish(FrameEdge(pixels, *days[2])));
    EXPECT_TRUE(renderer->missingSprites().empty());
}

TEST_F(DailyRewardPopupTest, WithoutTheRecordTheWindowSaysItIsLocked) {
    UIViews::Popup::DailyReward().Show();
    Settle();
    EXPECT_TRUE(Window().Find("LockedText")->activeSelf());
    EXPECT_FALSE(Window().Find("Days")->activeSelf());
    EXPECT_FALSE(Window().Find("Chests")->activeSelf());
}

}  // namespace
}  // namespace popups_testing
