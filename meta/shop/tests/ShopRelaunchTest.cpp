// A purchase made through the shop's list is stored in "meta_data" with its UTC date and read back
// by the next launch, where it still counts against the product's limit.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "meta/shop/ShopExtensions.h"
#include "meta/shop/ShopSystems.h"
#include "saving/tests/SavingFixture.h"
#include "startup/StartupScriptFunctions.h"

namespace {

// The saving tests' player with one product of limit 2 for 10 gold.
constexpr const char* CONFIG = R"json({
  "gold": {"CurrencyConfig": {"initialAmount": 25.0}},
  "diamond": {"CurrencyConfig": {"initialAmount": 0.0}},
  "hero": {"HeroConfig": {"hit": 7.5, "health": 120.0}},
  "skills": {"SkillsConfig": {"slamRadius": 2.5, "slamUnlockLevel": 1.0, "leapUnlockLevel": 3.0,
                              "cloneUnlockLevel": 5.0, "fireballUnlockLevel": 8.0}},
  "pair": {"ShopProductConfig": {"purchaseAmount": 2, "content": "#AddCurrency(\"currency\":\"diamond\",\"amount\":1)",
                                 "trigger": "", "rewardChestId": "default"},
           "CurrencyShopProductConfig": {"cost": ["1:10+gold"]}}
})json";

class ShopRelaunchTest : public saving_testing::SavingFixture {
protected:
    // The script functions are registered ahead of the launch, as the product's contents call
    // #AddCurrency. The test repeats this order for its second launch.
    ShopRelaunchTest() {
        ui.Defaults<RewardPopupProperties>("reward_popup");
        RegisterStartupScriptFunctions();
        Relaunch(CONFIG);
        RunLoad();
        save->SetGameLaunched(true);
    }
};

// The 25 gold cover one unit at 10, and the limit of 2 leaves exactly one more to buy after the
// relaunch.
TEST_F(ShopRelaunchTest, APurchaseIsStoredWithItsUtcDateAndCountsAfterARelaunch) {
    const engine::DateTime bought(2026, 3, 1, 18, 30, 5, engine::DateTimeKind::Utc);
    // Set before the purchase, since the recorded date is the clock's time at that moment.
    harness.SetUtcNow(bought);
    {
        // The block ends the list's life before the save and the relaunch, so it can't touch the
        // state of the second launch.
        ShopSystems shop(Contexts::sharedInstance());
        shop.Initialize();
        meta().CreateEntity()->AddPurchaseCurrencyShopProduct("pair", 1, 0);
        shop.Execute();
        shop.TearDown();
    }
    // Stops here if the purchase itself failed, so that later failures point at storing or
    // loading.
    ASSERT_EQ(ShopExtensions::GetPurchaseCount("pair"), 1);
    save->SaveAll();
    // The whole second is written with seven zero decimals, and the Z marks UTC. value_or keeps a
    // missing record from being dereferenced, and the stored text is printed on failure.
    EXPECT_NE(FileRecord("meta_data").value_or("").find(R"("pair":["2026-03-01T18:30:05.0000000Z"])"),
              std::string::npos)
        << FileRecord("meta_data").value_or("");

    // The clock moves to the next day, so a date made anew while loading would differ from the one
    // bought.
    harness.SetUtcNow(engine::DateTime(2026, 3, 2, 9, 0, 0, engine::DateTimeKind::Utc));
    RegisterStartupScriptFunctions();
    Relaunch(CONFIG);
    RunLoad();
    ASSERT_TRUE(meta().hasPurchasedProducts());
    const auto& dates = meta().purchasedProducts().products->at("pair");
    ASSERT_EQ(dates.size(), 1u);
    EXPECT_EQ(dates[0], bought);
    // Checked on its own, so the test does not depend on whether == compares the kind.
    EXPECT_EQ(dates[0].Kind(), engine::DateTimeKind::Utc);
    // Starts at 0 so that the expected 1 can only come from the call: limit 2 less 1 recorded
    // purchase.
    int remaining = 0;
    EXPECT_TRUE(ShopExtensions::CanPurchaseProduct(*ConfigManager::GetConfig("pair"), remaining));
    EXPECT_EQ(remaining, 1);
}

}  // namespace
