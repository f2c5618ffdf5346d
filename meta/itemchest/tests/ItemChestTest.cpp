// The chest's rarity draw by purchase count (every k-th purchase from table k, key 0 never
// dividing) and the view model of the purchases left until the special tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/script/OrvelScript.h"
#include "meta/itemchest/GetItemChestRarityOSF.h"
#include "meta/itemchest/ItemChestViewModel.h"
#include "meta/shop/ShopExtensions.h"
#include "meta/shop/tests/ShopFixture.h"

namespace {

// "chest" holds tables 1 and 10, "chest5" tables 0, 1 and 5: each table gives one rarity only, so
// the rarity drawn names the table. "plain" names no chest in its contents.
constexpr const char* CHESTS = R"json({
  "chest": {
    "ShopProductConfig": {"purchaseAmount": -1, "trigger": "", "rewardChestId": "chest_common",
      "content": "#GetItemChestRarity(\"definition\":\"chest\") #AddCurrency(\"currency\":\"gold\",\"amount\":40)"},
    "CurrencyShopProductConfig": {"cost": ["1:10+gold"]},
    "ItemChestConfig": {"weights": {"rarities": ["Common", "Legendary"], "1": ["1", "0"], "10": ["0", "1"]}}
  },
  "chest5": {
    "ShopProductConfig": {"purchaseAmount": -1, "trigger": "", "rewardChestId": "chest_common",
      "content": "#GetItemChestRarity(\"definition\":\"chest5\")"},
    "ItemChestConfig": {"weights": {"rarities": ["Rare", "Epic"], "0": ["0", "1"], "1": ["1", "0"], "5": ["0", "1"]}}
  },
  "plain": {
    "ShopProductConfig": {"purchaseAmount": -1, "trigger": "", "rewardChestId": "",
      "content": "#AddCurrency(\"currency\":\"gold\",\"amount\":1)"},
    "CurrencyShopProductConfig": {"cost": ["1:1+gold"]}
  }
})json";

class ItemChestTest : public shop_testing::ShopFixture {
protected:
    ItemChestTest() {
        // Start-up leaves the function unregistered; the chests here name it.
        OrvelScript::AddFunction<GetItemChestRarityOSF>("GetItemChestRarity");
        EXPECT_TRUE(ConfigManager::LoadJsonData(CHESTS));
    }

    ItemRarity Draw(const std::string& product, const std::string& chest, FunctionData& context) {
        GetItemChestRarityOSF function;
        function.definition = chest;
        context.item = product;
        return function.Execute(&context).As<ItemRarity>();
    }

    ItemChestViewModel* View(const std::string& product) {
        auto* view = harness.CreateObject("Chest")->AddBehaviour<ItemChestViewModel>();
        view->initializationMode = ViewModelInitializationMode::None;
        view->Initialize(product);
        return view;
    }
};

TEST_F(ItemChestTest, EveryKthPurchaseDrawsFromTheRicherTable) {
    struct Case {
        const char* product;
        ItemRarity special;
        std::vector<int> specialOrdinals;  // among purchases 1 to 20
    };
    const Case cases[] = {
        {"chest", ItemRarity::Legendary, {10, 20}},
        // Key 0 comes first in the map and never divides; table 5 takes the fifth purchases.
        {"chest5", ItemRarity::Epic, {5, 10, 15, 20}},
    };
    for (const Case& c : cases) {
        for (int ordinal = 1; ordinal <= 20; ++ordinal) {
            FunctionData context;
            const bool special =
                std::find(c.specialOrdinals.begin(), c.specialOrdinals.end(), ordinal) != c.specialOrdinals.end();
            EXPECT_EQ(Draw(c.product, c.product, context) == c.special, special)
                << c.product << " purchase " << ordinal;
            std::string chest;
            EXPECT_TRUE(context.GetReturnData(GetItemChestRarityOSF::CHEST_DEFINITION, chest));
            EXPECT_EQ(chest, c.product);
            Record(c.product, 1);  // the purchase under way is recorded after its contents ran
        }
    }
    // Through the shop's purchase: the tenth chest bought runs its draw before its date is recorded.
    Hold("gold", 1000);
    StartShop();
    for (int i = 0; i < 9; ++i) Buy("chest", 1, 0);
    EXPECT_EQ(ShopExtensions::GetPurchaseCount("chest"), 29);
    FunctionData tenth;
    EXPECT_EQ(Draw("chest", "chest", tenth), ItemRarity::Legendary);  // purchase 30
}

TEST_F(ItemChestTest, ADrawWithoutWhatItNeedsLogsAndGivesCommon) {
    GetItemChestRarityOSF function;
    function.definition = "chest";
    EXPECT_EQ(function.Execute(nullptr).As<ItemRarity>(), ItemRarity::Common);
    EXPECT_TRUE(harness.log().Contains(engine::LogLevel::Error, "Calling GetItemChestRarity without function data."));
    FunctionData noItem;
    EXPECT_EQ(function.Execute(&noItem).As<ItemRarity>(), ItemRarity::Common);
    EXPECT_TRUE(harness.log().Contains(
        engine::LogLevel::Error, "GetItemChestRarity function data doesn't contain product id (FunctionData.item)."));
    // A chest whose keys never divide the purchase number draws nothing special either.
    ASSERT_TRUE(ConfigManager::LoadJsonData(
        R"json({"odd": {"ItemChestConfig": {"weights": {"rarities": ["Epic"], "0": ["1"], "3": ["1"]}}}})json"));
    FunctionData context;
    EXPECT_EQ(Draw("chest", "odd", context), ItemRarity::Common);
    EXPECT_TRUE(harness.log().Contains(engine::LogLevel::Error, "no weight table of odd applies to purchase 1"));
}

TEST_F(ItemChestTest, TheViewModelCountsThePurchasesLeftUntilEachSpecialTable) {
    Record("chest", 3);
    Record("chest5", 7);
    ItemChestViewModel* chest = View("chest");
    EXPECT_EQ(chest->RemainingUnlocksToGetSpecial(), 1);
    EXPECT_EQ(chest->RemainingUnlocksToGetSpecial2(), 7);
    // Keys 0, 1 and 5: the first two non-negative keys are 0 and 1; 0 stays as it is.
    ItemChestViewModel* chest5 = View("chest5");
    EXPECT_EQ(chest5->RemainingUnlocksToGetSpecial(), 0);
    EXPECT_EQ(chest5->RemainingUnlocksToGetSpecial2(), 1);

    // A purchase updates it through the purchase record's event.
    Hold("gold", 100);
    StartShop();
    Buy("chest", 1, 0);
    EXPECT_EQ(chest->RemainingUnlocksToGetSpecial2(), 6);

    // Contents that never draw leave the values and notify nothing.
    ItemChestViewModel* plain = View("plain");
    int notified = 0;
    plain->PropertyChanged.Add({this, [&](AViewModel*, const std::string&) { ++notified; }});
    Buy("plain", 1, 0);
    EXPECT_EQ(plain->RemainingUnlocksToGetSpecial(), 0);
    EXPECT_EQ(plain->RemainingUnlocksToGetSpecial2(), 0);
    EXPECT_EQ(notified, 0);
    for (ItemChestViewModel* view : {chest, chest5, plain}) view->Destroy();
}

}  // namespace
