// The game's popups in the shipped UI root: what they show, what their buttons ask of the game,
// and how they pause play.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "core/config/ConfigManager.h"
#include "gameui/shortcuts/UIViews.h"
#include "meta/currency/CurrencyExtensions.h"
#include "meta/shop/ShopCategoryViewModel.h"
#include "meta/shop/ShopViewModels.h"
#include "platform/engine/Application.h"
#include "platform/engine/Canvas.h"
#include "screens/popups/LevelUpPopup.h"
#include "screens/popups/OfflineEarningsPopup.h"
#include "screens/popups/RestartPopup.h"
#include "screens/popups/RevivePopup.h"
#include "screens/popups/SettingsPopup.h"
#include "screens/popups/ShopConfirmationPopup.h"
#include "screens/popups/ShopPopup.h"
#include "screens/popups/SkillUnlockPopup.h"
#include "screens/popups/StartPopup.h"
#include "screens/popups/tests/PopupsFixture.h"
#include "screens/viewmodels/AnimatedToggle.h"
#include "tutorial/events/TutorialEvents.h"
#include "ui/flying/FlyingObjectModule.h"
#include "ui/layers/UIPopupLayer.h"

namespace popups_testing {
namespace {

// Each shortcut opens the frame of its id, which pauses play as the popup's kind says: in place
// (no game-state event), by replacing the game state, or not at all; closed, play resumes.
TEST_F(PopupsTest, EveryPopupShortcutOpensTheFrameOfItsIdAndPausesPlayAsItsKindSays) {
    // The module hands out its popup layer as a more general type; the queue and the active check
    // used below need the concrete one.
    auto* layer = dynamic_cast<UIPopupLayer*>(UIManager::GetModule<UIControlModule>()->popupLayer);
    ASSERT_NE(layer, nullptr);
    // Tells apart what the paused flag alone cannot: InPlace and Replaced both set the flag, but
    // only Replaced is seen by the game state collector.
    enum class Pause {
        None,
        InPlace,
        Replaced
    };
    struct Case {
        std::string id;
        Pause pause;
        std::function<void()> show;
    };
    // The order of the rows has no meaning, since every pass ends with its popup closed and the
    // counter emptied. A new popup needs a row with its id, its kind of pause and the shortcut
    // that opens it.
    const Case popups[] = {
        {"generic_popup", Pause::None, [] { UIViews::Popup::Generic().Show(); }},
        {"shop_popup", Pause::None, [] { UIViews::Popup::Shop().Show(); }},
        {"settings_popup", Pause::InPlace, [] { UIViews::Popup::Settings().Show(); }},
        {"level_up_popup", Pause::None, [] { UIViews::Popup::LevelUp().Show(); }},
        {"shop_confirmation_popup", Pause::None,
         [] {
             UIViews::Popup::ShopConfirmation().Show([](std::shared_ptr<ShopConfirmationPopupProperties> p) {
                 p->costCurrency = "gold";  // a price is always in a configured currency
                 return p;
             });
         }},
        {"daily_reward_popup", Pause::None, [] { UIViews::Popup::DailyReward().Show(); }},
        {"offline_earnings_popup", Pause::Replaced, [] { UIViews::Popup::OfflineEarnings().Show(); }},
        {"revive_popup", Pause::None, [] { UIViews::Popup::Revive().Show(); }},
        {"restart_popup", Pause::None, [] { UIViews::Popup::Restart().Show(); }},
        {"skill_unlock_popup", Pause::InPlace, [] { UIViews::Popup::SkillUnlock().Show(); }},
        {"start_popup", Pause::InPlace, [] { UIViews::Popup::Start().Show(); }},
    };
    for (const Case& c : popups) {
        SCOPED_TRACE(c.id);
        c.show();
        Settle();
        // Exactly one popup in the queue also proves that the previous pass left nothing behind.
        EXPECT_EQ(layer->Queue().size(), 1u);
        EXPECT_TRUE(layer->IsActive(c.id));
        EXPECT_EQ(Paused(), c.pause != Pause::None);
        // Reading also clears the counter, so changes made by closing are counted apart from those
        // made by opening.
        EXPECT_EQ(TakeGameStateChanges(), c.pause == Pause::Replaced ? 1 : 0);
        // Hides through the layer by id, which works the same for all rows without knowing the
        // buttons of each popup.
        layer->Hide(c.id);
        Settle();
        EXPECT_FALSE(layer->HasActivePopup());
        EXPECT_FALSE(Paused());
        // Throws away the change made by closing. The offline earnings popup replaces the state a
        // second time when it closes; left in the counter, that 1 would fail the revive popup,
        // which expects 0.
        TakeGameStateChanges();
    }
}

TEST_F(PopupsTest, StartPopupGreetsNewAndReturningPlayersOverPlayPausedInPlace) {
    struct Case {
        bool isFirstOpen;
        const char* button;
        const char* title;
    };
    // Both passes use the same popup object, so the second also shows that texts left from the
    // first opening are overwritten.
    for (const Case c : {Case{true, "START", "Welcome!"}, Case{false, "Continue", "Welcome Back!"}}) {
        SCOPED_TRACE(c.isFirstOpen);
        UIViews::Popup::Start().Show([&](std::shared_ptr<StartPopupProperties> p) {
            p->isFirstOpen = c.isFirstOpen;
            return p;
        });
        Settle();
        EXPECT_EQ(TextOf<StartPopup>("Window/StartButton/Label"), c.button);
        EXPECT_EQ(TextOf<StartPopup>("Window/Title"), c.title);
        EXPECT_TRUE(Paused());

        // The button only starts the closing transition; the popup counts as inactive after the
        // Settle that follows.
        Press<StartPopup>("Window/StartButton");
        Settle();
        EXPECT_FALSE(Popup<StartPopup>().IsActive());
        EXPECT_FALSE(Paused());
        // Nothing has read the counter since the last pass, so this 0 covers opening and closing
        // alike.
        EXPECT_EQ(TakeGameStateChanges(), 0) << "the pause is written in place";
    }
}

TEST_F(PopupsTest, RestartAndReviveButtonsLeaveTheirRequestsAndClose) {
    UIViews::Popup::Restart().Show();
    Settle();
    Press<RestartPopup>("Window/RestartButton");
    // Checked before any frame runs: the press itself sets the request, without waiting for the
    // popup to disappear.
    EXPECT_TRUE(game().isRestart());
    Settle();
    EXPECT_FALSE(Popup<RestartPopup>().IsActive());

    // Both buttons leave a request entity, and only the flag in it tells reviving from giving up.
    // Declining is therefore an answer too, not the absence of one.
    for (const auto& [button, isRevive] :
         {std::pair{"Window/ReviveButton", true}, std::pair{"Window/NoThanksButton", false}}) {
        SCOPED_TRACE(button);
        UIViews::Popup::Revive().Show();
        Settle();
        Press<RevivePopup>(button);
        Settle();
        auto requests = game().GetGroup(GameMatcher::ReviveHero()).GetEntities();
        // Has to stop the test on failure, because the lines below index the first request.
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0]->reviveHero().isRevive, isRevive);
        EXPECT_FALSE(Popup<RevivePopup>().IsActive());
        // Removes the answered request. Otherwise it would still be in the group on the second
        // pass, which again expects exactly one.
        requests[0]->Destroy();
    }
}

TEST_F(PopupsTest, RevivePopupShowsTheConfiguredCost) {
    // The arguments are positional, and the second to last is the one that appears in the cost
    // text. The fraction in 2.5 shows that the cost is not rounded to a whole number. The config
    // is set before the popup opens.
    Contexts::sharedInstance().config().SetHeroConfig(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2.5, 0);
    UIViews::Popup::Revive().Show();
    Settle();
    EXPECT_EQ(TextOf<RevivePopup>("Window/Cost"), "Revive for 2.5");
}

TEST_F(PopupsTest, OpeningSettingsShowsTheStoredSwitchesWithoutSettingAny) {
    audio->EnableEffects(false);
    // The preparation above went through the counted setter itself, so the count starts again
    // here.
    audio->setterCalls = 0;
    // Differs from the double's default of true, so a toggle that merely showed its default would
    // be noticed.
    notification->stored = false;

    UIViews::Popup::Settings().Show();
    Settle();
    auto& settings = Popup<SettingsPopup>();
    EXPECT_FALSE(settings.soundEffectsToggle->IsOn());
    EXPECT_TRUE(settings.musicToggle->IsOn());
    EXPECT_FALSE(settings.notificationToggle->IsOn());
    EXPECT_FALSE(settings.hapticToggle->IsOn());
    EXPECT_FALSE(settings.hapticContainer->activeSelf());
    // Showing a stored value must not look like a user's tap. If filling in the toggles fired
    // their change handlers, the setters would be called here and the list of notification calls
    // would not be empty.
    EXPECT_EQ(audio->setterCalls, 0);
    EXPECT_TRUE(notification->enabled.empty());
    EXPECT_TRUE(Paused());

    // Music goes from on to off and notifications from off to on, which gives one audio setter
    // call and a single recorded true.
    Press<SettingsPopup>("Window/Music/Switch");
    Press<SettingsPopup>("Window/Notifications/Switch");
    EXPECT_EQ(audio->setterCalls, 1);
    EXPECT_FALSE(audio->IsMusicEnabled());
    EXPECT_EQ(notification->enabled, std::vector<bool>{true});

    Press<SettingsPopup>("Window/CloseButton");
    Settle();
    EXPECT_FALSE(Paused());
    // Covers the whole test: neither opening nor closing the settings has replaced the game state.
    EXPECT_EQ(TakeGameStateChanges(), 0);
}

TEST_F(PopupsTest, SettingsSwitchesPersistThroughTheAudioServicesStoredPreferences) {
    UIViews::Popup::Settings().Show();
    Settle();
    // One press turns the effects from on to off, while two presses bring the music from on
    // through off back to on. The two switches thus end in different states, and mixing them up
    // would fail.
    Press<SettingsPopup>("Window/SoundEffects/Switch");
    Press<SettingsPopup>("Window/Music/Switch");
    Press<SettingsPopup>("Window/Music/Switch");

    // A second service over the same persistence knows only what was stored. Nothing is saved
    // explicitly in between, so each press must have written its value already.
    AudioService reloaded(persistence);
    reloaded.OnInit();
    EXPECT_FALSE(reloaded.IsEffectsEnabled());
    EXPECT_TRUE(reloaded.IsMusicEnabled());
}

TEST_F(PopupsTest, SettingsLinksOpenThePrivacyPanelAndTheBrowser) {
    UIViews::Popup::Settings().Show();
    Settle();
    Press<SettingsPopup>("Window/PrivacyButton");
    Press<SettingsPopup>("Window/SupportButton");
    Press<SettingsPopup>("Window/ChatButton");
    EXPECT_EQ(gdpr->privacyShown, 1);
    // Compares the whole list, so the order of the presses matters and no further page may have
    // been opened.
    EXPECT_EQ(engine::Application::openedURLs(),
              (std::vector<std::string>{SettingsPopup::DEFAULT_SUPPORT_URL, SettingsPopup::DEFAULT_CHAT_INVITE_URL}));
}

TEST_F(PopupsTest, ClosingOneOfTwoPausingPopupsResumesPlay) {
    // Start is opened first and Settings second, so two popups that each pause in place are open
    // together.
    UIViews::Popup::Start().Show();
    Settle();
    UIViews::Popup::Settings().Show();
    Settle();
    ASSERT_TRUE(Popup<StartPopup>().IsActive());
    ASSERT_TRUE(Paused());

    UIViews::Popup::Settings().Hide();
    Settle();
    EXPECT_TRUE(Popup<StartPopup>().IsActive());
    // The pause is a single flag and not a count of open popups, so closing Settings clears it
    // even though Start is still showing.
    EXPECT_FALSE(Paused());
}

TEST_F(PopupsTest, OfflineEarningsPaysTwoGoldPerKillWhenClosedOverAReplacedGameState) {
    UIViews::Popup::OfflineEarnings().Show([](std::shared_ptr<OfflineEarningsPopupProperties> p) {
        // Three kills at two gold each give the 6 expected in the text, in the balance and in the
        // number of coins.
        p->killCount = 3;
        return p;
    });
    Settle();
    EXPECT_EQ(TextOf<OfflineEarningsPopup>("Window/Gold/Amount"), "6");
    EXPECT_EQ(TextOf<OfflineEarningsPopup>("Window/KilledEnemyInfo"),
              "Hero Killed <color=#FF0000>3</color> enemy while you are offline!");
    EXPECT_TRUE(Paused());
    EXPECT_EQ(TakeGameStateChanges(), 1) << "the game state is replaced, so its listeners hear of it";
    // Showing the popup pays nothing yet; the balance changes only on the way out.
    EXPECT_EQ(CurrencyExtensions::GetCurrency(meta(), "gold"), 0.0);

    Press<OfflineEarningsPopup>("Window/CollectButton");
    // Read before any frame runs: the gold is credited by the press, not by the arrival of the
    // coins, which are only the visible part.
    EXPECT_EQ(CurrencyExtensions::GetCurrency(meta(), "gold"), 6.0);
    // Fetched before Settle, while the coins are still in flight and listed under their prefab
    // path. The result can be null, hence the assertion before it is used.
    const auto* coins = UIManager::GetModule<FlyingObjectModule>()->GetFlyingObjectsWithId(GOLD_COIN);
    ASSERT_NE(coins, nullptr);
    EXPECT_EQ(coins->size(), 6u) << "one coin per gold, from the popup's gold icon";
    Settle();
    EXPECT_FALSE(Popup<OfflineEarningsPopup>().IsActive());
    EXPECT_FALSE(Paused());
    // The opening's change was taken above, so this 1 belongs to closing: the state is replaced
    // once more to resume play.
    EXPECT_EQ(TakeGameStateChanges(), 1);
}

TEST_F(PopupsTest, SkillUnlockShowsTheUnlockedSkillAndTellsTheTutorialAboutLeap) {
    std::vector<std::string> sent;
    // Registered under the fixture's address as owner. The lambda refers to the local list, so the
    // listener must not outlive this test.
    TutorialEventDispatcher::AddAnyEventListener(
        {this, [&sent](const std::string& id, const TutorialEventData&) { sent.push_back(id); }});
    struct Case {
        SkillType type;
        bool skillUnlock;
        std::vector<bool> shown;  // slam, leap, clone, fireball
        bool leapEvent;
    };
    // The two LEAP rows show that the event depends on the type alone, while the label also needs
    // skillUnlock. The SLAM row covers the remaining combination, with neither label nor event.
    const Case cases[] = {
        {SkillType::LEAP, false, {false, false, false, false}, true},
        {SkillType::LEAP, true, {false, true, false, false}, true},
        {SkillType::FIREBALL, true, {false, false, false, true}, false},
        {SkillType::SLAM, false, {false, false, false, false}, false},
    };
    for (const Case& c : cases) {
        // Makes one number of both fields: the last digit is 1 when skillUnlock is set and 0 when
        // it is not.
        SCOPED_TRACE(static_cast<int>(c.type) * 10 + c.skillUnlock);
        // The listener stays registered through all cases, so the events of the previous one are
        // dropped here.
        sent.clear();
        UIViews::Popup::SkillUnlock().Show([&](std::shared_ptr<SkillUnlockPopupProperties> p) {
            p->type = c.type;
            p->healthAmount = 40;
            p->skillUnlock = c.skillUnlock;
            return p;
        });
        Settle();
        EXPECT_EQ(TextOf<SkillUnlockPopup>("Window/HealthInfo"), "Health +40");
        std::vector<bool> shown;
        // The order of the paths has to follow the order of the shown flags in the table, as the
        // two lists are compared position by position.
        for (const char* skill :
             {"Window/Slam/Label", "Window/Leap/Label", "Window/Clone/Label", "Window/Fireball/Label"})
            shown.push_back(Node<SkillUnlockPopup>(skill).activeSelf());
        EXPECT_EQ(shown, c.shown);
        EXPECT_TRUE(Paused());

        Press<SkillUnlockPopup>("Window/ContinueButton");
        EXPECT_TRUE(sent.empty()) << "sent only once the popup has disappeared";
        Settle();
        EXPECT_FALSE(Paused());
        EXPECT_EQ(sent, c.leapEvent ? std::vector<std::string>{"LeapUnlocked"} : std::vector<std::string>{});
    }
    // Lambdas cannot be compared, so the listener is found by its owner and the empty function is
    // only a filler. An early return above would skip this and leave a listener that refers to a
    // dead list.
    TutorialEventDispatcher::RemoveAnyEventListener({this, [](const std::string&, const TutorialEventData&) {}});
}

// The shop's content is 2000 high under a viewport of 500 (scrollable height 1500); each category
// is 100 high with its pivot at the centre, so its anchored y is its centre's.
TEST_F(PopupsTest, ShopScrollsACategoryBelowTheViewToTheTopWithinTheScrollableHeight) {
    // The popup has not been opened yet; it is found because the lookup includes inactive objects.
    auto& shop = Popup<ShopPopup>();
    engine::RectTransform* content = engine::RectTransform::Of(*shop.scrollView.content);
    engine::RectTransform* viewport = engine::RectTransform::Of(*shop.scrollView.viewport);
    content->sizeDelta({0, 2000});
    viewport->sizeDelta({1000, 500});
    // With both anchors at one point, the size set above is the viewport's own size and does not
    // depend on its parent.
    viewport->anchorMin({0.5f, 0.5f});
    viewport->anchorMax({0.5f, 0.5f});
    // Adds a category straight to the scroll content, without any catalogue. Its id is what the
    // popup compares with the category asked for.
    auto category = [&](const std::string& id, float y) {
        engine::SceneObject* o = harness.CreateObject(id, &content->sceneObject());
        engine::RectTransform::Ensure(*o).sizeDelta({1000, 100});
        engine::RectTransform::Of(*o)->anchoredPosition({0, y});
        o->AddBehaviour<ShopCategoryViewModel>()->ID(id);
    };
    category("above", 20);  // centre 70 above the origin: back to 0
    category("near", -650);  // centre at -600: scrolled by 600
    category("far", -1850);  // centre at -1800: clamped at 1500
    struct Case {
        const char* category;
        float y;
    };
    // The expected offset is -(y + 50), kept between 0 and 1500: -650 gives 600, -1850 gives 1800
    // and is cut to 1500, and 20 gives -70 and is raised to 0.
    for (const Case c : {Case{"near", 600}, Case{"far", 1500}, Case{"above", 0}}) {
        SCOPED_TRACE(c.category);
        // Starts from an offset that no case expects, so a popup that does not scroll at all fails
        // every case.
        content->anchoredPosition({0, 321});
        UIViews::Popup::Shop().Show([&](std::shared_ptr<ShopPopupProperties> p) {
            p->category = c.category;
            p->source = "test";
            return p;
        });
        Settle();
        EXPECT_FLOAT_EQ(content->anchoredPosition().y, c.y);
        UIViews::Popup::Shop().Hide();
        Settle();
    }

    // Set again because the passes above moved the content; this time the value has to survive.
    content->anchoredPosition({0, 321});
    UIViews::Popup::Shop().Show([](std::shared_ptr<ShopPopupProperties> p) {
        p->category = "none of them";
        return p;
    });
    Settle();
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 321) << "an unknown category moves nothing";
    UIViews::Popup::Shop().Hide();
    Settle();
    ShopPopup::Open();
    // Checked without stepping: the jump to the top happens while the popup opens, not in a
    // transition.
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 0) << "no category starts at the top";
}

// The shipped catalogue in the shop popup: the categories in order with what they list while the
// shop's list does not run (no timed product), stacked down the scroll content without overlap.
TEST_F(PopupsTest, TheShopListsTheShippedCatalogueInItsScrollArea) {
    // The catalogue and its currencies must be loaded before the shop opens and lists them.
    LoadShippedShop();
    ShopPopup::Open();
    Settle();
    auto& shop = Popup<ShopPopup>();
    engine::SceneObject& content = *shop.scrollView.content;
    struct Shown {
        std::string name;
        std::vector<std::string> products;
    };
    std::vector<Shown> shown;
    // The bottom edge of the category above. It starts at 0, the top of the content, and becomes
    // more negative further down.
    float lastBottom = 0.0f;
    // The false leaves inactive objects out, so only categories that are actually shown are
    // compared.
    for (ShopCategoryViewModel* category : content.GetBehavioursInChildren<ShopCategoryViewModel>(false)) {
        Shown entry{category->Name(), {}};
        for (ShopProductViewModel* product :
             category->sceneObject().GetBehavioursInChildren<ShopProductViewModel>(false))
            entry.products.push_back(product->Id());
        shown.push_back(entry);
        const engine::RectTransform& rect = *engine::RectTransform::Of(category->sceneObject());
        // The anchored y is the bottom edge here, so adding the height gives the top. A category
        // 300 high at the very top has y -300 and top 0, and the next one may then start at -300
        // or lower.
        const float top = rect.anchoredPosition().y + rect.sizeDelta().y;
        EXPECT_LE(top, lastBottom) << entry.name << " overlaps the category above it";
        lastBottom = rect.anchoredPosition().y;
    }
    // Stops the test before the fixed indices below if the number of categories is different.
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].name, "Gold");
    EXPECT_EQ(shown[0].products, (std::vector<std::string>{"gold_pack_small", "gold_pack_large"}));
    EXPECT_EQ(shown[1].name, "Energy");
    EXPECT_EQ(shown[1].products, (std::vector<std::string>{"energy_pack", "energy_infinite"}));
    EXPECT_EQ(shown[2].name, "Chests");
    EXPECT_EQ(shown[2].products, (std::vector<std::string>{"item_chest", "golden_chest"}));
    // The content is as tall as its categories, and the viewport clips it.
    EXPECT_FLOAT_EQ(engine::RectTransform::Of(content)->sizeDelta().y, -lastBottom);
    EXPECT_NE(shop.scrollView.viewport->GetBehaviour<engine::RectMask2D>(), nullptr);
    UIViews::Popup::Shop().Hide();
    Settle();
    // Closing leaves no active category behind, whether the entries are removed or merely
    // deactivated.
    EXPECT_TRUE(content.GetBehavioursInChildren<ShopCategoryViewModel>(false).empty());
}

TEST_F(PopupsTest, ShopOpeningsCountInTheMetricsAndReachTheFunnel) {
    PlayerMetricsData& metrics = *meta().playerMetrics().data;
    // Seeded with a value so that the empty string expected below proves that opening the shop
    // clears the previous selection.
    metrics.shopLastSelectedItem = "old";
    UIViews::Popup::Shop().Show([](std::shared_ptr<ShopPopupProperties> p) {
        p->source = "currency_panel";
        return p;
    });
    Settle();
    EXPECT_EQ(metrics.shopOpenIndex, 1);
    EXPECT_EQ(metrics.shopSource, "currency_panel");
    EXPECT_EQ(metrics.shopLastSelectedItem, "");
    // Exactly one event: opening reports a single funnel step, and the index below is valid only
    // if it exists.
    ASSERT_EQ(analytics->events.size(), 1u);
    EXPECT_EQ(analytics->events[0].name, "iap_shop_funnel");
    EXPECT_EQ(std::get<std::string>(analytics->events[0].data.at("step")), "shop_open");
    // Settle has already added some open time, so the check measures the growth over the next
    // second and not the total.
    const float openFor = metrics.shopDuration;
    harness.StepSeconds(1.0, 0.1f);
    EXPECT_NEAR(metrics.shopDuration - openFor, 1.0f, 1e-4f);
    EXPECT_FALSE(Paused()) << "the shop does not pause play";
}

TEST_F(PopupsTest, ShopConfirmationShowsThePriceAndRunsThePurchaseOnConfirm) {
    int purchases = 0;
    UIViews::Popup::ShopConfirmation().Show([&](std::shared_ptr<ShopConfirmationPopupProperties> p) {
        p->name = "Sack of gold";
        p->costCurrency = "gold";
        // Large enough to show that the cost is printed without a thousands separator.
        p->costAmount = 1500;
        p->purchase = [&purchases] { ++purchases; };
        return p;
    });
    Settle();
    // The sprite name comes from textSprite in the fixture's gold config, not from the currency
    // id.
    EXPECT_EQ(TextOf<ShopConfirmationPopup>("Window/Cost"), R"(<sprite name="Currencies_Gold"> 1500)");
    EXPECT_EQ(TextOf<ShopConfirmationPopup>("Window/Name"), "Sack of gold");
    EXPECT_FALSE(Node<ShopConfirmationPopup>("Window/Sprite/Image").activeSelf()) << "no sprite given";

    Press<ShopConfirmationPopup>("Window/BuyButton");
    // The purchase runs inside the press, once, before the popup has closed.
    EXPECT_EQ(purchases, 1);
    Settle();
    EXPECT_FALSE(Popup<ShopConfirmationPopup>().IsActive());
}

TEST_F(PopupsTest, LevelUpListsTheRewardsWithPausedCoinsThatFlyOnCollectAndEmptiesTheCallersList) {
    auto rewards = std::make_shared<RewardHelper::RewardData>();
    rewards->allRewards = std::make_shared<std::vector<RewardViewModel::RewardPair>>();
    // Held by the test as well as by the list, because the popup writes the coins it makes into
    // this object and they are inspected below.
    auto gold = std::make_shared<RewardViewModel::RewardData>();
    gold->amount = 3;
    rewards->allRewards->emplace_back("gold", gold);
    rewards->allRewards->emplace_back("sword", std::make_shared<RewardViewModel::RewardData>());
    UIViews::Popup::LevelUp().Show([&](std::shared_ptr<LevelUpPopupProperties> p) {
        p->rewards = rewards;
        return p;
    });
    Settle();
    auto& popup = Popup<LevelUpPopup>();
    EXPECT_TRUE(popup.HasReward());
    // Compares the pointers, not the contents. This sharing is why emptying the list at the end is
    // visible to the caller.
    EXPECT_EQ(popup.Rewards(), rewards->allRewards) << "the caller's list itself";
    ASSERT_NE(popup.rewardList, nullptr);
    EXPECT_EQ(popup.rewardList->Length(), 2);
    ASSERT_TRUE(gold->flyingObjects);
    EXPECT_EQ(gold->flyingObjects->size(), 3u) << "paused coins for the currency only";
    // A paused coin is only a record so far; it has no living scene object until it is sent off.
    for (const auto& coin : *gold->flyingObjects) EXPECT_FALSE(coin->sceneObject.alive());

    Press<LevelUpPopup>("Window/CollectButton");
    // No frame has run since the press, so a coin is either on its way or, if it had no distance
    // to cover, already marked as reached.
    for (const auto& coin : *gold->flyingObjects) EXPECT_TRUE(coin->sceneObject.alive() || coin->isReached);
    Settle();
    EXPECT_FALSE(popup.IsActive());
    // The popup cleared the shared list on closing. A caller that still needs the rewards has to
    // copy them before that.
    EXPECT_TRUE(rewards->allRewards->empty());
}

}  // namespace
}  // namespace popups_testing
