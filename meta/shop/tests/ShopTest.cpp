// The shop's rules and screens over a small catalogue: the default price against what the player
// holds, what is listed, and the purchases the shop's list consumes (prices, free purchases, the
// dated record, the limit, boxes), its countdowns and its scheduled refresh.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "meta/shop/DailyShop.h"
#include "meta/shop/ShopCategoryViewModel.h"
#include "meta/shop/ShopData.h"
#include "meta/shop/ShopExtensions.h"
#include "meta/shop/ShopPackNavigation.h"
#include "meta/shop/ShopViewModels.h"
#include "meta/shop/tests/ShopFixture.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Template.h"
#include "ui/binding/UIListBinder.h"

namespace {

using shop_testing::ShopFixture;
using Option = std::pair<int, int>;

class ShopTest : public ShopFixture {
protected:
    // The ids of a list of elements whose data are config or meta entities.
    static std::vector<std::string> Ids(const BindingList& elements) {
        std::vector<std::string> ids;
        for (const BindingValue& element : *elements) {
            const auto* data = element.As<UIListBinder::ListBindingResourceData>();
            if (data == nullptr) continue;
            if (const auto* config = data->data.As<ConfigEntity*>())
                ids.push_back(ShopExtensions::IdOf(**config));
            else if (const auto* entity = data->data.As<MetaEntity*>())
                ids.push_back((*entity)->uniqueId().id);
        }
        return ids;
    }
    std::vector<std::string> CategoryElements(const std::string& id) {
        return Ids(ShopCategoryViewModel::BuildElements(Product(id)));
    }
};

TEST_F(ShopTest, TheDefaultPriceIsTheCheapestPayableOptionOutsideDiamonds) {
    struct Case {
        const char* product;
        double gold, diamonds;
        Option perUnit;  // GetShopCurrencyCost(product, 1)
        Option overall;  // GetShopCurrencyCost(product)
        bool canAffordOne;  // what the one-unit price element shows
    };
    const Case cases[] = {
        // 1:100+gold,5+diamond: gold while it pays, else the last option, diamonds, even when the
        // diamonds would pay for it; CanAfford then follows the diamonds.
        {"pack", 150, 0, {1, 0}, {1, 0}, true},
        {"pack", 50, 10, {1, 1}, {1, 1}, true},
        {"pack", 50, 2, {1, 1}, {1, 1}, false},
        // 1:100+gold and 10:900+gold: the largest unit count that pays, else the smallest with
        // its last option.
        {"bulk", 1000, 0, {1, 0}, {10, 0}, true},
        {"bulk", 500, 0, {1, 0}, {1, 0}, true},
        {"bulk", 50, 0, {1, 0}, {1, 0}, false},
        // No price table.
        {"timed", 1000, 1000, {-1, -1}, {-1, -1}, false},
    };
    for (const Case& c : cases) {
        Hold("gold", c.gold);
        Hold("diamond", c.diamonds);
        const std::string label = std::string(c.product) + " with " + std::to_string(c.gold) + " gold";
        EXPECT_EQ(ShopExtensions::GetShopCurrencyCost(Product(c.product), 1), c.perUnit) << label;
        EXPECT_EQ(ShopExtensions::GetShopCurrencyCost(Product(c.product)), c.overall) << label;
        if (c.perUnit.first < 0) continue;
        CurrencyShopProductElementViewModel* element =
            harness.CreateObject("Price")->AddBehaviour<CurrencyShopProductElementViewModel>();
        element->initializationMode = ViewModelInitializationMode::None;
        element->Initialize(ShopProductOption{&Product(c.product), 1});
        EXPECT_EQ(element->CanAfford(), c.canAffordOne) << label;
        EXPECT_EQ(element->IsHardCurrency(), c.perUnit.second == 1 && std::string(c.product) == "pack") << label;
        element->Destroy();
    }
}

TEST_F(ShopTest, APriceElementFollowsTheWalletAndBuysOnlyWhatThePlayerCanPay) {
    Hold("gold", 150);
    CurrencyShopProductElementViewModel* element =
        harness.CreateObject("Price")->AddBehaviour<CurrencyShopProductElementViewModel>();
    element->initializationMode = ViewModelInitializationMode::None;
    element->Initialize(ShopProductOption{&Product("pack"), 1});
    EXPECT_EQ(element->CurrentCost(), "100");
    EXPECT_FALSE(element->IsHardCurrency());

    // Spending the gold elsewhere moves the option to diamonds.
    CurrencyExtensions::SpendCurrency(meta(), "gold", 100);
    Events();
    EXPECT_TRUE(element->IsHardCurrency());
    EXPECT_EQ(element->CurrentCost(), "5");
    EXPECT_FALSE(element->CanAfford());
    const auto requests = [&] { return meta().GetEntities(MetaMatcher::PurchaseCurrencyShopProduct()).size(); };
    element->Purchase(true);
    EXPECT_EQ(requests(), 0u);

    // Affordable diamonds ask for confirmation first; confirming makes the request.
    Hold("diamond", 5);
    element->Purchase(true);
    EXPECT_EQ(requests(), 0u);
    ASSERT_FALSE(ui.layer.requests.empty());
    const auto& confirmation =
        dynamic_cast<const ShopConfirmationPopupProperties&>(*ui.layer.requests.back().properties);
    EXPECT_EQ(confirmation.costCurrency, "diamond");
    EXPECT_EQ(confirmation.costAmount, 5.0);
    ASSERT_TRUE(confirmation.purchase);
    confirmation.purchase();
    ASSERT_EQ(requests(), 1u);
    const auto& request =
        meta().GetEntities(MetaMatcher::PurchaseCurrencyShopProduct())[0]->purchaseCurrencyShopProduct();
    EXPECT_EQ(request.productId, "pack");
    EXPECT_EQ(request.index, 1);
    element->Destroy();
}

TEST_F(ShopTest, WhatIsListedFollowsTheLimitTheTriggerAndTheListedFlag) {
    // Without the shop's list running: timed and triggered products are not listed, a category
    // with nothing listed is not shown.
    EXPECT_EQ(CategoryElements("cat_main"), (std::vector<std::string>{"pack", "bulk", "limited"}));
    EXPECT_TRUE(CategoryElements("cat_gone").empty());
    EXPECT_EQ(Ids(ShopViewModel::BuildElements()), (std::vector<std::string>{"cat_main"}));
    EXPECT_EQ(ShopExtensions::GetActiveProducts("box"), (std::vector<ConfigEntity*>{&Product("limited")}));

    // A product at its limit leaves the list; an unlimited one stays whatever was bought.
    Record("limited", 5);
    Record("pack", 50);
    int remaining = 7;
    EXPECT_FALSE(ShopExtensions::CanPurchaseProduct(Product("limited"), remaining));
    EXPECT_EQ(remaining, 0);
    EXPECT_TRUE(ShopExtensions::CanPurchaseProduct(Product("pack"), remaining));
    EXPECT_EQ(remaining, -51);
    EXPECT_EQ(CategoryElements("cat_main"), (std::vector<std::string>{"pack", "bulk"}));
    EXPECT_TRUE(ShopExtensions::GetActiveProducts("box").empty());

    // Once the list runs, the timed products are listed through their entities.
    StartShop();
    Frames(1, 0.0f);
    EXPECT_EQ(CategoryElements("cat_main"), (std::vector<std::string>{"pack", "bulk", "free", "timed"}));
    ASSERT_NE(Entity("timed"), nullptr);
    EXPECT_TRUE(Entity("timed")->hasTimedShopProduct());
    EXPECT_EQ(Entity("free")->freePurchaseCounter().value, 2);
}

TEST_F(ShopTest, TheShopScreenRebuildsOnPurchasesAndShowsItsLockAndBadge) {
    ShopViewModel* shop = harness.CreateObject("Shop")->AddBehaviour<ShopViewModel>();
    shop->initializationMode = ViewModelInitializationMode::None;
    shop->Initialize({});
    EXPECT_EQ(shop->UnlockLevel(), 2);
    EXPECT_FALSE(shop->IsUnlocked());
    meta().ReplacePlayerLevel(2);
    Events();
    EXPECT_TRUE(shop->IsUnlocked());
    EXPECT_FALSE(shop->HasNotification());
    Hold("normal_key", 1);
    Events();
    EXPECT_TRUE(shop->HasNotification());
    Hold("normal_key", 0);
    Events();
    EXPECT_FALSE(shop->HasNotification());

    // A purchase reaches the screen through the purchase record.
    Hold("gold", 1000);
    StartShop();
    const BindingList before = shop->Elements();
    Buy("limited", 5, 0);
    EXPECT_NE(shop->Elements(), before);
    EXPECT_EQ(Ids(shop->Elements()), (std::vector<std::string>{"cat_main"}));
    ShopCategoryViewModel* category = harness.CreateObject("Category")->AddBehaviour<ShopCategoryViewModel>();
    category->initializationMode = ViewModelInitializationMode::None;
    category->Initialize(&Product("cat_main"));
    EXPECT_EQ(category->Name(), "Main");
    EXPECT_EQ(Ids(category->Elements()), (std::vector<std::string>{"pack", "bulk", "free", "timed"}));
    shop->Destroy();
    category->Destroy();
}

TEST_F(ShopTest, APurchaseRunsTheContentsPerUnitAndRecordsOneUtcDateEach) {
    Hold("gold", 100);
    StartShop();
    Buy("limited", 5, 0);  // 5 units for 40 gold
    EXPECT_EQ(Held("gold"), 60);
    EXPECT_EQ(Held("diamond"), 10);
    ASSERT_EQ(Purchases("limited"), 5);
    for (const engine::DateTime& date : (*meta().purchasedProducts().products).at("limited")) {
        EXPECT_EQ(date, engine::Clock::UtcNow());
        EXPECT_EQ(date.Kind(), engine::DateTimeKind::Utc);
    }
    // A box reports what it gave.
    bool boxOpen = false;
    for (const RecordedEvent& e : analytics->events)
        if (e.name == "box_open") {
            boxOpen = true;
            EXPECT_EQ(std::get<std::string>(e.data.at("box_id")), "limited");
            EXPECT_EQ(std::get<std::string>(e.data.at("type")), "shop");
            EXPECT_EQ(std::get<std::string>(e.data.at("rewards")), R"({"diamond":10.0})");
        }
    EXPECT_TRUE(boxOpen);
    EXPECT_FALSE(ShopExtensions::IsProductListed(Product("limited")));

    // Without the gold a request is dropped, and the request entity goes either way.
    Hold("gold", 5);
    Buy("pack", 1, 0);
    EXPECT_EQ(Purchases("pack"), 0);
    EXPECT_EQ(Held("normal_key"), 0);
    EXPECT_EQ(Held("gold"), 5);
    EXPECT_TRUE(meta().GetEntities(MetaMatcher::PurchaseCurrencyShopProduct()).empty());
}

TEST_F(ShopTest, FreePurchasesComeFirstAndRefillAtTheScheduledRefresh) {
    harness.SetUtcNow(engine::DateTime(2026, 1, 1, 23, 59, 50, engine::DateTimeKind::Utc));
    Hold("gold", 120);
    StartShop();
    Frames(1, 0.0f);
    MetaEntity* free = Entity("free");
    ASSERT_NE(free, nullptr);
    ASSERT_TRUE(free->hasRefreshingShopProduct());
    EXPECT_EQ(free->refreshingShopProduct().nextRefreshDate, engine::DateTime(2026, 1, 2, engine::DateTimeKind::Utc));
    EXPECT_DOUBLE_EQ(free->refreshingShopProduct().checkTimer, 10.0);

    Buy("free", 1, 0);
    Buy("free", 1, 0);
    EXPECT_EQ(Held("gold"), 130);  // two free purchases of 5 gold each
    EXPECT_EQ(free->freePurchaseCounter().value, 0);
    Buy("free", 1, 0);
    EXPECT_EQ(Held("gold"), 85);  // the third is charged 50

    // The scaled countdown reaches 0 three seconds before the wall clock: it waits for the date.
    harness.SetUtcNow(engine::DateTime(2026, 1, 1, 23, 59, 57, engine::DateTimeKind::Utc));
    Frames(1, 10.0f);
    EXPECT_EQ(free->freePurchaseCounter().value, 0);
    EXPECT_DOUBLE_EQ(free->refreshingShopProduct().checkTimer, 3.0);
    // Past midnight the refresh happens: the counter refills and the next date is a day on.
    harness.SetUtcNow(engine::DateTime(2026, 1, 2, 0, 0, 1, engine::DateTimeKind::Utc));
    Frames(1, 3.0f);
    EXPECT_EQ(free->freePurchaseCounter().value, 2);
    EXPECT_EQ(free->refreshingShopProduct().nextRefreshDate, engine::DateTime(2026, 1, 3, engine::DateTimeKind::Utc));
    EXPECT_FALSE(free->isShopProductRefreshCompleted());
}

TEST_F(ShopTest, ATimedProductLeavesInThePassItsTimeDropsBelowZero) {
    StartShop();
    Frames(1, 0.0f);
    ASSERT_NE(Entity("timed"), nullptr);
    Frames(3, 10.0f);  // exactly 0 left
    ASSERT_NE(Entity("timed"), nullptr);
    EXPECT_EQ(Entity("timed")->timedShopProduct().remainingTime, 0.0f);
    // Offline time counts as well.
    ShopExtensions::AddOfflineTime(0.5f);
    EXPECT_EQ(Entity("timed")->timedShopProduct().remainingTime, -0.5f);
    Frames(1, 0.0f);
    EXPECT_EQ(Entity("timed"), nullptr);
    EXPECT_FALSE(ShopExtensions::IsProductListed(Product("timed")));
}

TEST_F(ShopTest, TheShopRecordKeepsListedProductsWithTheirStateAndDropsUnknownOnes) {
    harness.SetUtcNow(engine::DateTime(2026, 1, 1, 12, 0, 0, engine::DateTimeKind::Utc));
    StartShop();
    Frames(1, 5.0f);
    Record("pack", 2);
    const ShopData saved = ShopData::Create();
    ASSERT_EQ(saved.shopProducts.size(), 2u);  // "free" and "timed"
    EXPECT_TRUE(saved.dailyShop.empty());
    ComponentMap unknown = saved.shopProducts[0];
    unknown["UniqueId"]["id"] = "withdrawn";
    ShopData restored = saved;
    restored.shopProducts.push_back(unknown);

    systems.reset();
    Contexts::sharedInstance(std::make_unique<Contexts>());
    ASSERT_TRUE(ConfigManager::LoadJsonData(shop_testing::CATALOGUE));
    restored.Load();
    ASSERT_NE(Entity("timed"), nullptr);
    EXPECT_TRUE(Entity("timed")->isShopProduct());
    EXPECT_EQ(Entity("timed")->timedShopProduct().remainingTime, 25.0f);
    ASSERT_NE(Entity("free"), nullptr);
    EXPECT_EQ(Entity("free")->freePurchaseCounter().value, 2);
    EXPECT_EQ(Entity("free")->refreshingShopProduct().nextRefreshDate,
              engine::DateTime(2026, 1, 2, engine::DateTimeKind::Utc));
    EXPECT_EQ(Entity("withdrawn"), nullptr);
    EXPECT_EQ(ShopExtensions::GetPurchaseCount("pack"), 2);
}

TEST(ShopPackNavigationTest, PagesOnePackAtATimeWithEasedMovesAndButtonsWherePacksAre) {
    engine::testing::HeadlessEngine h;
    engine::SceneObject* content = h.CreateObject("Packs");
    engine::RectTransform::Ensure(*content).anchoredPosition({55, 7});
    auto* list = content->AddBehaviour<ListController>();
    list->templates.push_back(
        engine::Template::Parse("Pack", R"({"name": "Pack", "rect": {"sizeDelta": [400, 300]}})"));
    for (int i = 0; i < 3; ++i)
        engine::RectTransform::Ensure(*list->AddElement().SceneObject()).anchoredPosition({400.0f * i, 0});
    engine::SceneObject* left = h.CreateObject("Left");
    engine::SceneObject* right = h.CreateObject("Right");
    engine::SceneObject* holder = h.CreateObject("Navigation");
    holder->SetActive(false);
    auto* nav = holder->AddBehaviour<ShopPackNavigation>();
    nav->listController = list;
    nav->leftButton = left;
    nav->rightButton = right;
    holder->SetActive(true);
    engine::RectTransform& rect = *engine::RectTransform::Of(*content);
    EXPECT_EQ(rect.anchoredPosition(), (engine::Vector2{0, 7}));
    h.Step(0.1f);  // the buttons follow one frame later
    EXPECT_FALSE(left->activeSelf());
    EXPECT_TRUE(right->activeSelf());

    nav->MoveRight();
    nav->MoveRight();  // ignored while the move runs
    EXPECT_EQ(nav->currentIndex, 1);
    h.Step(0.25f);
    // Half the time, QuadOut: three quarters of the way.
    EXPECT_NEAR(rect.anchoredPosition().x, -300.0f, 0.5f);
    h.Step(0.25f);
    EXPECT_EQ(rect.anchoredPosition().x, -400.0f);
    EXPECT_FALSE(nav->currentAnim);
    nav->MoveRight();
    h.StepFrames(3, 0.2f);
    EXPECT_EQ(rect.anchoredPosition().x, -800.0f);
    EXPECT_TRUE(left->activeSelf());
    EXPECT_FALSE(right->activeSelf());
}

TEST_F(ShopTest, AScheduleWithNoFurtherOccurrenceRefillsOnceAndStopsRefreshing) {
    // A product restored with a pending refresh whose schedule never occurs again (31 February).
    ASSERT_TRUE(ConfigManager::LoadJsonData(R"json({"once": {
        "ShopProductConfig": {"purchaseAmount": -1, "content": "", "trigger": "", "rewardChestId": ""},
        "CurrencyShopProductConfig": {"cost": ["1:50+gold"]},
        "FreeShopProductConfig": {"amount": 1},
        "TimedShopProductConfig": {"duration": 0.0, "refreshCron": "0 0 31 2 *"}}})json"));
    MetaEntity* once = meta().CreateEntity();
    once->AddUniqueId("once");
    once->isShopProduct(true);
    once->AddFreePurchaseCounter(0);
    once->AddRefreshingShopProduct(0.0, engine::DateTime(2025, 12, 31, engine::DateTimeKind::Utc));
    StartShop();
    Frames(1, 1.0f);
    EXPECT_EQ(once->freePurchaseCounter().value, 1);
    EXPECT_FALSE(once->hasRefreshingShopProduct());
    // Used up, the free purchase does not come back pass after pass.
    Hold("gold", 100);
    Buy("once", 1, 0);
    EXPECT_EQ(once->freePurchaseCounter().value, 0);
    Frames(5, 1.0f);
    EXPECT_EQ(once->freePurchaseCounter().value, 0);
    Buy("once", 1, 0);
    EXPECT_EQ(Held("gold"), 50);
}

TEST_F(ShopTest, ADailyOfferWithoutACostRecordCostsOneGold) {
    MetaEntity* offer = meta().CreateEntity();
    offer->AddDailyShopProduct("normal_key", 3);
    EXPECT_EQ(DailyShopExtensions::GetProductCost(*offer), (std::pair<std::string, double>{"gold", 1.0}));
    EXPECT_TRUE(harness.log().Contains("normal_key doesnt have cost definition."));

    // Bought once: the second request does nothing.
    Hold("gold", 10);
    StartShop();
    offer->isPurchaseDailyShopProduct(true);
    Frames(1, 0.0f);
    EXPECT_EQ(Held("gold"), 9);
    EXPECT_EQ(Held("normal_key"), 3);
    EXPECT_TRUE(offer->isDailyShopProductPurchased());
    offer->isPurchaseDailyShopProduct(true);
    Frames(1, 0.0f);
    EXPECT_EQ(Held("gold"), 9);
    EXPECT_EQ(Held("normal_key"), 3);
}

}  // namespace
