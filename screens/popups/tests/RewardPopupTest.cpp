// The reward popup as the shipped UI scene holds it: opened for what script runs granted, its chest
// chosen by id, the entries brought out of it one after another, play paused in place, and the
// entries' coins sent off when it closes.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "gameui/flying/CurrencyFlyingObjectData.h"
#include "gameui/flying/FlyingObjectHelper.h"
#include "gameui/shortcuts/UIHelper.h"
#include "platform/engine/Animation.h"
#include "platform/engine/Graphics.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/UiControls.h"
#include "screens/popups/tests/RewardPopupTestSupport.h"

namespace {

using reward_testing::RewardPopupTest;
using Reward = RewardViewModel::RewardData;

// Compares each axis within a thousandth, since positions that come out of tweens and parent
// transforms are rarely exact floats.
void ExpectNear(engine::Vector3 a, engine::Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
    EXPECT_NEAR(a.z, b.z, 1e-3f);
}

// Items for a popup opened directly: one entry per id.
RewardViewModel::RewardList Items(std::initializer_list<const char*> ids) {
    auto list = std::make_shared<std::vector<RewardViewModel::RewardPair>>();
    // A new reward is made for each id, so repeating an id gives separate entries and not one
    // shared entry.
    for (const char* id : ids) list->emplace_back(id, std::make_shared<Reward>(ItemRarity::Rare, nullptr));
    return list;
}

TEST_F(RewardPopupTest, RunsThatGrantNothingOpenNothingAndMakeNoCoins) {
    FunctionData empty;
    // Covers a run without results and a null run in one call: both are accepted, and the caller
    // still gets a reward object, only an empty one.
    const auto rewards = UIHelper::ShowRewardPopup("chest_1", {&empty, nullptr});
    ASSERT_NE(rewards, nullptr);
    EXPECT_FALSE(rewards->HasAnyReward());
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(module->HasFlyingObject());
    EXPECT_FALSE(Paused());
}

TEST_F(RewardPopupTest, AChestGrantShowsItsChestPausesInPlaceAndSendsTheCoinsWhenClosed) {
    FunctionData run;
    // Fills in by hand the reports that a script run leaves behind, under the keys from which the
    // rewards are gathered.
    run.GetReturnData<ScriptCurrencyReport>("currencies")["gold"] = 45.0;
    run.GetReturnData<ScriptItemReport>("items").push_back({"sword", ItemRarity::Rare, nullptr});
    // The address is kept because a replaced state could hold equal values; only an unchanged
    // address shows that the pause was written in place.
    const GameStateComponent* state = &Contexts::sharedInstance().game().gameState();
    int closed = 0;
    const auto rewards = UIHelper::ShowRewardPopup("chest_1", {&run}, [&](std::shared_ptr<RewardPopupProperties> p) {
        p->onClose = [&] { ++closed; };
        return p;
    });

    // 45 gold makes 20 paused coins of 2.25; the item none.
    const auto& gold = rewards->currencies->at("gold");
    ASSERT_NE(gold->flyingObjects, nullptr);
    // This path allows more coins than the direct burst tested further down, which stops at 12.
    ASSERT_EQ(gold->flyingObjects->size(), 20u);
    for (const auto& coin : *gold->flyingObjects)
        EXPECT_FLOAT_EQ(std::dynamic_pointer_cast<CurrencyFlyingObjectData>(coin)->currencyAmount, 2.25f);
    ASSERT_NE(rewards->items->at(0).second->flyingObjects, nullptr);
    EXPECT_TRUE(rewards->items->at(0).second->flyingObjects->empty());
    // Making the coins must not launch them: they wait for the popup to close.
    EXPECT_EQ(reward_testing::TestCoin::flights, 0);

    ASSERT_TRUE(Shown());
    EXPECT_EQ(popup->Properties()->title, "Chest Earned!");
    engine::SceneObject* title = popup->sceneObject().Find("Titles/Title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->GetBehaviour<engine::Text>()->text, "Chest Earned!");  // through its binder
    EXPECT_TRUE(popup->Properties()->autoOpen);
    EXPECT_TRUE(Paused());
    EXPECT_EQ(&Contexts::sharedInstance().game().gameState(), state);  // written in place, not replaced
    EXPECT_EQ(popup->currentChest.get(), chests["chest_1"]);
    EXPECT_TRUE(chests["chest_1"]->sceneObject().activeSelf());
    EXPECT_FALSE(chests["default"]->sceneObject().activeSelf());
    EXPECT_TRUE(chests["chest_1"]->anim->IsPlaying("open"));
    // Items first, then currencies; hidden until the chest lets them out.
    ASSERT_EQ(popup->listController->Length(), 2);
    EXPECT_EQ(Entry(0)->Id(), "sword");
    EXPECT_EQ(Entry(1)->Id(), "gold");
    EXPECT_FALSE(Content(0)->activeSelf());

    // Long enough for the chest to open and for both entries to finish their tweens, so the values
    // below are final.
    harness.StepSeconds(1.0);
    EXPECT_EQ(ListPosition(), (engine::Vector2{0.0f, 110.0f}));
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(Content(i)->activeSelf());
        ExpectNear(Content(i)->transform().localPosition(), {0.0f, 0.0f, 0.0f});
        ExpectNear(Content(i)->transform().localScale(), {1.0f, 1.0f, 1.0f});
    }
    EXPECT_EQ(popup->tapToClaimText->alpha, 1.0f);
    EXPECT_EQ(Entry(1)->Amount(), "45");
    EXPECT_TRUE(Paused());

    popup->ClosePopup();
    // No frame is run after ClosePopup: hiding, launching the coins, the callback, resuming and
    // emptying the list all happen within the call.
    EXPECT_FALSE(Shown());
    EXPECT_EQ(reward_testing::TestCoin::flights, 20);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(Paused());
    EXPECT_EQ(popup->listController->Length(), 0);
}

TEST_F(RewardPopupTest, EntriesComeFromTheChestsSpawnPointOrFromThePopupWithoutAChest) {
    struct Case {
        const char* chestVisual;
        const char* shownChest;  // empty: none
        engine::Vector2 listPosition;
    };
    // An empty id asks for no chest at all, while an unknown id falls back to the default chest.
    // Only with a chest does the list start at height 110.
    for (const Case& c : {Case{"", "", {0.0f, 0.0f}}, Case{"no_such_chest", "default", {0.0f, 110.0f}}}) {
        SCOPED_TRACE(c.chestVisual);
        // A marker position that neither case expects, so the loop below can tell when the popup
        // has placed the list.
        engine::RectTransform::Ensure(popup->listController->sceneObject()).anchoredPosition({7.0f, 7.0f});
        UIViews::Popup::Reward().Show([&](std::shared_ptr<RewardPopupProperties> p) {
            p->chestVisual = c.chestVisual;
            p->autoOpen = true;
            p->items = Items({"sword"});
            return p;
        });
        ASSERT_TRUE(Shown());
        // Steps frame by frame to catch the start position before the tweens change it. The limit
        // of 60 frames ends the wait if the list is never placed.
        for (int frames = 0; ListPosition() == engine::Vector2{7.0f, 7.0f} && frames < 60; ++frames) harness.Step();
        // Placed at its start in the frame the entries come out; the tweens move it from the next.
        EXPECT_EQ(ListPosition(), c.listPosition);
        // As a string it is compared by content; comparing the raw pointers with the chest ids
        // would not do that.
        const std::string shown = c.shownChest;
        if (shown.empty()) {
            EXPECT_EQ(popup->currentChest.get(), nullptr);
            ExpectNear(Content(0)->transform().position(), popup->transform().position());
        } else {
            EXPECT_EQ(popup->currentChest.get(), chests[shown]);
            EXPECT_TRUE(chests[shown]->sceneObject().activeSelf());
            ExpectNear(Content(0)->transform().position(), chests[shown]->SpawnPoint()->transform().position());
        }
        for (const auto& [id, chest] : chests) {
            if (id == shown) continue;
            EXPECT_FALSE(chest->sceneObject().activeSelf()) << id;
        }
        popup->ClosePopup();
        EXPECT_FALSE(Shown());
    }
}

TEST_F(RewardPopupTest, ThreeEntriesStartATenthOfASecondApartAndEachTakesAFifth) {
    UIViews::Popup::Reward().Show([](std::shared_ptr<RewardPopupProperties> p) {
        p->autoOpen = true;
        p->items = Items({"sword", "sword", "sword"});
        return p;
    });
    // A power of two, so multiples of the frame time are exact floats and add no rounding error to
    // the measured times.
    constexpr float DT = 1.0f / 64.0f;
    // -1 stands for not seen yet. An entry that never appears keeps it and fails the lower bounds
    // below.
    float shownAt[3] = {-1, -1, -1};
    float fullAt[3] = {-1, -1, -1};
    // Forty frames are 0.625 seconds, enough for the last entry, which should be full size by
    // about 0.43.
    for (int frame = 1; frame <= 40; ++frame) {
        harness.Step(DT);
        for (int i = 0; i < 3; ++i) {
            if (shownAt[i] < 0 && Content(i)->activeSelf()) shownAt[i] = frame * DT;
            if (fullAt[i] < 0 && Content(i)->transform().localScale().x == 1.0f) fullAt[i] = frame * DT;
        }
    }
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // For the third entry this means appearing between 0.2 and about 0.216 seconds and
        // reaching full size between 0.4 and about 0.431. The end gets two frames of slack, as
        // both the start and the end of a tween fall on frame borders.
        EXPECT_GE(shownAt[i], 0.1f * i);
        EXPECT_LE(shownAt[i], 0.1f * i + DT);
        EXPECT_GE(fullAt[i], 0.1f * i + 0.2f);
        EXPECT_LE(fullAt[i], 0.1f * i + 0.2f + 2 * DT);
    }
}

TEST_F(RewardPopupTest, WithoutADefaultChestAnUnknownChestShowsNoneAndTheTapBringsTheEntriesOut) {
    // Renaming the component's id takes the fallback away, while the key in the test's own map
    // stays the same.
    chests["default"]->id = "other";
    // Starts the list at the height used with a chest, so that its move to 0 on opening can be
    // seen.
    engine::RectTransform::Ensure(popup->listController->sceneObject()).anchoredPosition({0.0f, 110.0f});
    UIViews::Popup::Reward().Show([](std::shared_ptr<RewardPopupProperties> p) {
        p->chestVisual = "no_such_chest";
        p->items = Items({"sword"});
        return p;
    });
    ASSERT_TRUE(Shown());
    EXPECT_EQ(popup->currentChest.get(), nullptr);
    for (const auto& [id, chest] : chests) EXPECT_FALSE(chest->sceneObject().activeSelf()) << id;
    // Without autoOpen the popup waits for the tap however long it takes: after half a second the
    // hint is visible and the entry still hidden.
    harness.StepSeconds(0.5);
    EXPECT_EQ(popup->tapToOpenText->alpha, 1.0f);
    EXPECT_FALSE(Content(0)->activeSelf());

    engine::Button* tap = popup->sceneObject().Find("TapArea")->GetBehaviour<engine::Button>();
    ASSERT_NE(tap, nullptr);
    tap->Press();  // opens: the entries come out of the popup's centre
    EXPECT_TRUE(Shown());
    EXPECT_EQ(popup->tapToOpenText->alpha, 0.0f);
    EXPECT_EQ(ListPosition(), (engine::Vector2{0.0f, 0.0f}));
    ExpectNear(Content(0)->transform().position(), popup->transform().position());
    harness.StepSeconds(0.5);
    EXPECT_TRUE(Content(0)->activeSelf());

    // The same button has a second meaning once the entries are out: it now closes the popup.
    tap->Press();
    EXPECT_FALSE(Shown());
    // Stricter than a check for problems, since information lines count too: a missing chest is
    // handled silently.
    EXPECT_TRUE(harness.log().Lines().empty());
}

TEST_F(RewardPopupTest, ABurstMakesAtMostTwelveCoinsThatShareTheAmount) {
    struct Case {
        double amount;
        size_t coins;
        float each;
    };
    // Up to the limit a coin stands for 1, and 2.5 is rounded up to three coins. Above it the
    // amount is split, so 100 becomes 12 coins of about 8.33. Zero makes none.
    for (const Case& c :
         {Case{3.0, 3, 1.0f}, Case{100.0, 12, 100.0f / 12.0f}, Case{2.5, 3, 1.0f}, Case{0.0, 0, 0.0f}}) {
        SCOPED_TRACE(c.amount);
        // The counter keeps running over the cases, so each one compares the difference.
        const int before = reward_testing::TestCoin::flights;
        FlyingObjectHelper::CreateCurrencyFlyingObjects(engine::Vector2{0.5f, 0.5f}, "gold", c.amount, "Default", 0.5f);
        EXPECT_EQ(reward_testing::TestCoin::flights - before, static_cast<int>(c.coins));
        const auto* listed = module->GetFlyingObjectsWithId("Prefabs/Test/Coin");
        // For zero coins there may be no list or an empty one; both count as 0.
        ASSERT_EQ(listed == nullptr ? 0u : listed->size(), c.coins);
        for (const auto& record : listed ? *listed : std::vector<std::shared_ptr<FlyingObjectData>>{}) {
            const auto coin = std::dynamic_pointer_cast<CurrencyFlyingObjectData>(record);
            EXPECT_FLOAT_EQ(coin->currencyAmount, c.each);
            EXPECT_EQ(coin->scale, 0.5f);
            EXPECT_EQ(coin->targetId, "gold");
            // The coins are scattered around the given point, at most 0.075 of the viewport to
            // either side.
            EXPECT_NEAR(coin->startViewportPosition.x, 0.5f, 0.075f);
        }
        harness.StepFrames(2);  // every coin arrives and leaves the list
    }
}

TEST_F(RewardPopupTest, CurrencyTextsCarryTheSpriteTagAndTheAmountWithoutGrouping) {
    EXPECT_EQ(UIHelper::GetCurrencyRichText("gold"), "<sprite name=\"Gold\">");
    EXPECT_EQ(UIHelper::FormatCurrency("gold", 1500), "<sprite name=\"Gold\"> 1500");
    EXPECT_EQ(UIHelper::FormatCurrency("gold", 2.5), "<sprite name=\"Gold\"> 2.5");
    // Seven digits also rule out default stream formatting, whose six significant digits would
    // give 1.23457e+06.
    EXPECT_EQ(UIHelper::FormatCurrency("gold", 1234567), "<sprite name=\"Gold\"> 1234567");
}

}  // namespace
