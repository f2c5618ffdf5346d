/*
 * Gives each test fresh contexts, loads the catalogue into the config and starts the services
 * around a frame time the test controls. The constructor runs only the meta event systems; the
 * shop's own list starts when a test calls StartShop, so the rules can also be checked without it.
 * Tests set up money and past purchases with Hold and Record, then drive the shop through Frames
 * or Buy, which run the list first and the meta events after it. StartShop has to come before
 * either of those two, while Events works from the start.
 */
#pragma once
// A small catalogue with the wallet, the purchase record and the game's services from the wiring
// (the frame time fixed by the test), with the shop's system list built as the game builds it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "battle/game/Game.h"
#include "core/config/ConfigManager.h"
#include "core/gameservices/ITimeService.h"
#include "core/services/AbstractService.h"
#include "ecs/events/Contexts.h"
#include "ecs/events/ContextsExtensions.h"
#include "ecs/gen/ConfigApi.gen.h"
#include "ecs/gen/MetaApi.gen.h"
#include "gameui/shortcuts/UIViews.h"
#include "meta/currency/CurrencyExtensions.h"
#include "meta/shop/ShopSystems.h"
#include "platform/engine/Clock.h"
#include "platform/engine/testing/HeadlessEngine.h"
#include "services/analytics/testing/RecordingAnalytics.h"
#include "startup/StartupScriptFunctions.h"
#include "startup/testing/TestServices.h"
#include "ui/framework/testing/RecordingUI.h"

namespace shop_testing {

// Hands out the step that Frames sets, so countdowns move by exact amounts: three frames of 10
// take the 30 s of "timed" to 0.
class FixedTime : public AbstractService, public ITimeService {
public:
    void OnInit() override { Status = ServiceStatus::INITIALIZED; }
    void OnDestroy() override {}
    // Stays at the default date. Tests that need a certain date move engine::Clock instead,
    // through harness.SetUtcNow.
    engine::DateTime Now() const override { return {}; }
    float DeltaTime() const override { return delta; }
    float delta = 0.0f;
};

// "pack" sells one unit for 100 gold or 5 diamonds; "bulk" one for 100 or ten for 900 gold;
// "limited" stops at 5 and is a box; "free" gives 2 free purchases a day; "timed" is on sale for
// 30 s; "sold_out" has a limit of 3 and is sold out.
inline constexpr const char* CATALOGUE = R"json({
  "gold": {"CurrencyConfig": {"initialAmount": 0.0}},
  "diamond": {"CurrencyConfig": {"initialAmount": 0.0}},
  "normal_key": {"CurrencyConfig": {"initialAmount": 0.0}},
  "shop": {"ShopConfig": {"unlockLevel": 2}},
  "cat_main": {
    "ShopCategory": {"bundles": ["pack", "bulk", "limited", "free", "timed"]},
    "Info": {"name": "Main", "description": "", "image": ""},
    "Prefab": {"path": "Prefabs/UI/Shop/ShopCategory"}
  },
  "cat_gone": {
    "ShopCategory": {"bundles": ["sold_out"]},
    "Info": {"name": "Gone", "description": "", "image": ""},
    "Prefab": {"path": "Prefabs/UI/Shop/ShopCategory"}
  },
  "pack": {
    "ShopProductConfig": {"purchaseAmount": -1, "content": "#AddCurrency(\"currency\":\"normal_key\",\"amount\":1)",
                          "trigger": "", "rewardChestId": "default"},
    "CurrencyShopProductConfig": {"cost": ["1:100+gold,5+diamond"]},
    "Prefab": {"path": "Prefabs/UI/Shop/CurrencyProduct"}
  },
  "bulk": {
    "ShopProductConfig": {"purchaseAmount": -1, "content": "", "trigger": "", "rewardChestId": ""},
    "CurrencyShopProductConfig": {"cost": ["1:100+gold", "10:900+gold"]}
  },
  "limited": {
    "ShopProductConfig": {"purchaseAmount": 5, "content": "#AddCurrency(\"currency\":\"diamond\",\"amount\":2)",
                          "trigger": "", "rewardChestId": "default"},
    "CurrencyShopProductConfig": {"cost": ["1:10+gold", "5:40+gold"]},
    "Tag": {"tags": "box"}
  },
  "free": {
    "ShopProductConfig": {"purchaseAmount": -1, "content": "#AddCurrency(\"currency\":\"gold\",\"amount\":5)",
                          "trigger": "", "rewardChestId": "default"},
    "CurrencyShopProductConfig": {"cost": ["1:50+gold"]},
    "FreeShopProductConfig": {"amount": 2},
    "TimedShopProductConfig": {"duration": 0.0, "refreshCron": "0 0 * * *"}
  },
  "timed": {
    "ShopProductConfig": {"purchaseAmount": -1, "content": "", "trigger": "", "rewardChestId": ""},
    "TimedShopProductConfig": {"duration": 30.0, "refreshCron": ""}
  },
  "sold_out": {
    "ShopProductConfig": {"purchaseAmount": 3, "content": "", "trigger": "", "rewardChestId": ""}
  }
})json";

class ShopFixture : public ::testing::Test {
protected:
    ShopFixture() {
        ui.Defaults<RewardPopupProperties>("reward_popup");
        ui.Defaults<ShopConfirmationPopupProperties>("shop_confirmation_popup");
        // Replaces the contexts shared by the whole process, so the entities and purchases of an
        // earlier test are gone. This has to precede the entity creation below, which goes through
        // meta().
        Contexts::sharedInstance(std::make_unique<Contexts>());
        RegisterStartupScriptFunctions();
        EXPECT_TRUE(ConfigManager::LoadJsonData(CATALOGUE));
        for (const char* id : {"gold", "diamond", "normal_key"}) {
            MetaEntity* e = meta().CreateEntity();
            e->AddUniqueId(id);
            e->AddCurrency(0);
        }
        // Record and Purchases dereference this map, so it must be set before SellOut runs.
        meta().SetPurchasedProducts(std::make_shared<OrderedMap<std::string, std::vector<engine::DateTime>>>());
        // One below the catalogue's unlockLevel of 2, so the shop starts locked.
        meta().SetPlayerLevel(1);
        meta().SetPlayerMetrics(std::make_shared<PlayerMetricsData>());
        SellOut();
        // The fixture keeps its own pointer to the time object passed here, which is how a delta
        // set in Frames reaches the systems.
        services = std::make_unique<startup_testing::TestServices>(harness.dataPath().string(), ServiceOverrides(),
                                                                   ServiceOverrides().Use<ITimeService>(time));
        analytics = services->analytics;
        Game::CreateSystems(events, Contexts::sharedInstance(), {"MetaEventSystems"});
        events.Initialize();
    }
    // The shop's list is destroyed while the services still exist. The event systems outlast both,
    // being a member that is destroyed after this body.
    ~ShopFixture() override {
        systems.reset();
        services.reset();
    }

    MetaContext& meta() { return Contexts::sharedInstance().meta(); }
    // "sold_out" is sold out from the start.
    void SellOut() { Record("sold_out", 3); }
    // The id must be in the catalogue, as the result is dereferenced unchecked.
    ConfigEntity& Product(const std::string& id) { return *ConfigManager::GetConfig(id); }
    // Null when the product has no entity, which is how a test sees that "timed" has left the
    // shop.
    MetaEntity* Entity(const std::string& id) { return ContextsExtensions::GetEntityWithUniqueId(meta(), id); }
    void Hold(const std::string& currency, double amount) { CurrencyExtensions::SetCurrency(meta(), currency, amount); }
    double Held(const std::string& currency) { return CurrencyExtensions::GetCurrency(meta(), currency); }
    // Appends one date per unit straight to the map: nothing is charged, no contents run and the
    // component is not replaced. Dates already there stay, so Record("limited", 5) on an empty
    // record reaches the limit of 5.
    void Record(const std::string& productId, int purchases) {
        auto& dates = (*meta().purchasedProducts().products)[productId];
        for (int i = 0; i < purchases; ++i) dates.push_back(engine::Clock::UtcNow());
    }

    // The shop's list, initialised.
    void StartShop() {
        systems = std::make_unique<ShopSystems>(Contexts::sharedInstance());
        systems->Initialize();
    }
    // Execute passes of the shop's list, each followed by the meta events as in a frame.
    void Frames(int frames, float delta) {
        // The delta stays in force after the call, until the next Frames or Buy sets another.
        time->delta = delta;
        for (int i = 0; i < frames; ++i) {
            // The list runs before the events, so what its systems change is delivered within the
            // same frame.
            systems->Execute();
            events.Execute();
        }
    }
    // Delivers the meta events of changes made outside the shop's list.
    void Events() { events.Execute(); }
    // The units select the price entry and the index an option within it: ("limited", 5, 0) costs
    // 40 gold, ("pack", 1, 1) 5 diamonds. A request the player can't pay is dropped without an
    // error here, so tests read the outcome from Purchases or Held.
    void Buy(const std::string& productId, int units, int index) {
        meta().CreateEntity()->AddPurchaseCurrencyShopProduct(productId, units, index);
        // A step of 0 consumes the request without moving any countdown.
        Frames(1, 0.0f);
    }
    // Counts units, not requests: one Buy of 5 units adds 5. The lookup uses find, so asking about
    // a product that was never bought adds no entry to the record.
    int Purchases(const std::string& productId) {
        const auto& products = *meta().purchasedProducts().products;
        const auto it = products.find(productId);
        return it == products.end() ? 0 : static_cast<int>(it->second.size());
    }

    // Declared first because members are built in order and the next one takes it; for the same
    // reason it is destroyed last.
    engine::testing::HeadlessEngine harness;
    ui_testing::RecordingUI ui{harness};
    std::shared_ptr<FixedTime> time = std::make_shared<FixedTime>();
    std::unique_ptr<startup_testing::TestServices> services;
    std::shared_ptr<RecordingAnalytics> analytics;
    Feature events;
    std::unique_ptr<ShopSystems> systems;
};

}  // namespace shop_testing
