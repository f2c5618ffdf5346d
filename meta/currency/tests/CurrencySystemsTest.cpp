// The wallet as the main loop runs it: earning and spending with their totals and economy events,
// the recharge across its cap, the infinite timers running out, the energy refills, and the
// refusal of amounts the save could not hold.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "battle/game/Game.h"
#include "core/config/ConfigManager.h"
#include "core/gameservices/ITimeService.h"
#include "core/services/AbstractService.h"
#include "core/services/AppServices.h"
#include "ecs/events/Contexts.h"
#include "ecs/gen/MetaApi.gen.h"
#include "meta/currency/CurrencyExtensions.h"
#include "meta/currency/CurrencySystems.h"
#include "platform/engine/testing/HeadlessEngine.h"
#include "services/analytics/testing/RecordingAnalytics.h"
#include "startup/testing/TestServices.h"

namespace {

// The frame time the systems read.
class FixedTime : public AbstractService, public ITimeService {
public:
    void OnInit() override { Status = ServiceStatus::INITIALIZED; }
    void OnDestroy() override {}
    engine::DateTime Now() const override { return {}; }
    float DeltaTime() const override { return delta; }
    // Frames writes this before it runs the systems, so they see the frame time chosen by the test
    // and not real time.
    float delta = 0.0f;
};

// Energy alone has a recharge: one unit per 10 s up to 5, or up to 5 + 2 = 7 while the extra limit
// is on. The worked numbers in the tests below rest on these values.
const char* const CONFIG = R"json({
  "gold": {"CurrencyConfig": {"initialAmount": 0.0}},
  "xp": {"CurrencyConfig": {"initialAmount": 0.0}},
  "energy": {"CurrencyConfig": {"initialAmount": 5.0, "floatingImageAsset": "Prefabs/UI/Energy",
                                "floatingImageTarget": "energy_target"},
             "CurrencyRechargeConfig": {"max": 5.0, "duration": 10.0},
             "ExtraRechargeLimitConfig": {"value": 2.0}}
})json";

// Gives each test its own contexts with three currencies, a recording analytics service and a
// controllable frame time. Gtest builds a new fixture object for every test, so no balance or
// event carries over from one to the next.
class CurrencySystemsTest : public ::testing::Test {
protected:
    // The order matters: the new contexts must be in place before entities are created in them,
    // and the services, with the fixed time among them, are set up before the systems are created
    // and initialized.
    CurrencySystemsTest() {
        Contexts::sharedInstance(std::make_unique<Contexts>());
        EXPECT_TRUE(ConfigManager::LoadJsonData(CONFIG));
        for (const char* id : {"gold", "xp", "energy"}) {
            MetaEntity* e = meta().CreateEntity();
            e->AddUniqueId(id);
            // The entities are made by hand holding 0, whatever initialAmount the configuration
            // gives, so a test that needs a balance sets it first.
            e->AddCurrency(0);
        }
        Entity("energy").isCurrencyRechargable(true);
        // The fixture keeps its own pointer to the same metrics object, which lets a test read the
        // gold totals that the wallet writes.
        meta().SetPlayerMetrics(metrics);
        services = std::make_unique<startup_testing::TestServices>(harness.dataPath().string(), ServiceOverrides(),
                                                                   ServiceOverrides().Use<ITimeService>(time));
        analytics = services->analytics;
        // Picks four systems by name, so a pass runs the recharge, the refills and the infinite
        // timers without the rest of the game.
        Game::CreateSystems(list, Contexts::sharedInstance(),
                            {"StartCurrencyRechargeSystem", "CurrencyRechargeSystem", "AddEnergySystem",
                             "InfiniteCurrencyTimerSystem"});
        list.Initialize();
    }
    // Members are destroyed in reverse order of declaration, which would take the system list down
    // before the services. The explicit reset ends the services while the list and the contexts
    // still exist.
    ~CurrencySystemsTest() override { services.reset(); }

    MetaContext& meta() { return Contexts::sharedInstance().meta(); }
    MetaEntity& Entity(const std::string& id) { return CurrencyExtensions::GetCurrencyEntity(meta(), id); }
    double Held(const std::string& id) { return CurrencyExtensions::GetCurrency(meta(), id); }

    // Runs the execute pass `frames` times with a frame time of `delta`.
    void Frames(int frames, float delta) {
        // The same delta holds for the whole run, so 12 frames of 1.0 make 12 s. A delta of 0 lets
        // the systems react to changes without any time passing.
        time->delta = delta;
        for (int i = 0; i < frames; ++i) list.Execute();
    }

    // "name:currency:type:amount:item" of every economy event so far.
    std::vector<std::string> EconEvents() const {
        std::vector<std::string> texts;
        for (const RecordedEvent& e : analytics->events) {
            std::string text = e.name;
            for (const char* key : {"currency", "type", "amount", "item_id"}) {
                auto it = e.data.find(key);
                // A missing key shows as "-", so an event that lacks a field fails the comparison
                // with readable text instead of dereferencing the end iterator.
                text += ":" + (it == e.data.end() ? std::string("-") : AnalyticsValueExtensions::ToText(it->second));
            }
            texts.push_back(text);
        }
        return texts;
    }

    // Declared first, so it exists before the other members and outlives them; the constructor
    // takes the data path for the services from it.
    engine::testing::HeadlessEngine harness;
    std::shared_ptr<FixedTime> time = std::make_shared<FixedTime>();
    std::unique_ptr<startup_testing::TestServices> services;
    std::shared_ptr<RecordingAnalytics> analytics;
    std::shared_ptr<PlayerMetricsData> metrics = std::make_shared<PlayerMetricsData>();
    Feature list;
};

// Covers the plain wallet rules in one run: balances, running totals, gold metrics, the infinite
// state and the events sent, which are compared together at the end.
TEST_F(CurrencySystemsTest, EarningAndSpendingKeepTotalsAndSpendingHasNoFloor) {
    const CurrencyEventData shop("shop", "pack_1");
    CurrencyExtensions::AddCurrency(meta(), "gold", 10.75, shop);
    CurrencyExtensions::AddCurrency(meta(), "xp", 4);  // no event data: no event
    // Spending does not check the balance: 10.75 - 25 leaves -14.25 and the call still returns
    // true. A caller that wants a floor has to ask CanAfford first.
    EXPECT_TRUE(CurrencyExtensions::SpendCurrency(meta(), "gold", 25, shop));
    EXPECT_EQ(Held("gold"), -14.25);
    EXPECT_FALSE(CurrencyExtensions::CanAfford(meta(), "gold", 0.5));
    // Affording compares the balance with the price, so a held -14.25 covers a price of -20 but
    // not one of 0.5.
    EXPECT_TRUE(CurrencyExtensions::CanAfford(meta(), "gold", -20));
    // Earned and spent amounts are summed apart from the balance, which is why both stay positive
    // while the balance is below zero.
    EXPECT_EQ(Entity("gold").currencyAdded().amount, 10.75);
    EXPECT_EQ(Entity("gold").currencyRemoved().amount, 25.0);
    EXPECT_EQ(metrics->totalGoldCollected, 10.75);
    EXPECT_EQ(metrics->totalGoldSpent, 25.0);

    // An infinite currency affords anything; spending it only grows the removed total.
    CurrencyExtensions::AddInfiniteCurrency(meta(), "xp", 30);
    EXPECT_TRUE(CurrencyExtensions::CanAfford(meta(), "xp", 1e9));
    // False here means that nothing was taken from the balance, not that the purchase was refused.
    // The 3 still goes into the removed total, while the held 4 stays as it was.
    EXPECT_FALSE(CurrencyExtensions::SpendCurrency(meta(), "xp", 3, shop));
    EXPECT_EQ(Held("xp"), 4.0);
    EXPECT_EQ(Entity("xp").currencyRemoved().amount, 3.0);
    // Earning still reaches the balance while the currency is infinite: 4 + 1 = 5.
    CurrencyExtensions::AddCurrency(meta(), "xp", 1);
    EXPECT_EQ(Held("xp"), 5.0);

    // The amount is truncated toward zero; an out-of-range one saturates.
    CurrencyExtensions::SpendCurrency(meta(), "gold", -1e12, CurrencyEventData("console_add", "gold"));
    // Three events in all: 10.75 is sent as 10, and -1e12 as the lowest 32-bit integer. The xp
    // calls add none, neither the first, which has no event data, nor the infinite spend, which
    // has some.
    EXPECT_EQ(EconEvents(), (std::vector<std::string>{"econ_earn:gold:shop:10:pack_1", "econ_spend:gold:shop:25:pack_1",
                                                      "econ_spend:gold:console_add:-2147483648:gold"}));
}

TEST_F(CurrencySystemsTest, NonFiniteAmountsAreRefusedAndChangeNothing) {
    CurrencyExtensions::SetCurrency(meta(), "gold", 7);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // All three values go through each of the four ways to change a currency. The cast to float
    // further down keeps NaN and the infinities as they are, so the timer gets the same bad value.
    for (double bad : {nan, inf, -inf}) {
        CurrencyExtensions::AddCurrency(meta(), "gold", bad, CurrencyEventData("shop", "x"));
        EXPECT_FALSE(CurrencyExtensions::SpendCurrency(meta(), "gold", bad, CurrencyEventData("shop", "x")));
        CurrencyExtensions::SetCurrency(meta(), "gold", bad);
        CurrencyExtensions::AddInfiniteCurrency(meta(), "gold", static_cast<float>(bad));
    }
    EXPECT_EQ(Held("gold"), 7.0);
    // The components themselves must be absent, which is stricter than a total of 0: a refused
    // call may not even create them.
    EXPECT_FALSE(Entity("gold").hasCurrencyAdded());
    EXPECT_FALSE(Entity("gold").hasCurrencyRemoved());
    EXPECT_FALSE(Entity("gold").hasInfiniteCurrency());
    EXPECT_EQ(metrics->totalGoldCollected, 0.0);
    EXPECT_TRUE(analytics->events.empty());
    // Three bad values times four calls, with one warning for each refusal, make 12.
    EXPECT_EQ(harness.log().Texts(engine::LogLevel::Warning).size(), 12u);
}

// Energy of cap 5 and 10 s per unit, from a held amount, over whole frames.
struct RechargeCase {
    // Becomes part of the gtest test name, so it must be unique within the suite and hold just
    // letters, digits and underscores.
    const char* name;
    double held;
    bool extraLimit;  // ExtraRechargeLimit raises the cap by 2
    int frames;
    float delta;
    double energy;  // after the frames
    bool recharging;
    // Compared just when `recharging` is true; the rows that end without a recharge put 0 here.
    float carried;  // the recharge's time towards the next unit
};

class RechargeTest : public CurrencySystemsTest, public ::testing::WithParamInterface<RechargeCase> {};

// Sets the held amount, runs the frames, and checks the balance and the leftover time. The time of
// the first frame counts too: 12 frames of 1 s from 3 energy give one unit at 10 s and carry 2 s.
TEST_P(RechargeTest, UnitsAreCreditedUpToTheCapAndTheRestIsCarried) {
    const RechargeCase& c = GetParam();
    MetaEntity& energy = Entity("energy");
    energy.isExtraRechargeLimit(c.extraLimit);
    CurrencyExtensions::SetCurrency(meta(), "energy", c.held);  // the change starts the recharge
    Frames(c.frames, c.delta);
    EXPECT_DOUBLE_EQ(energy.currency().amount, c.energy);
    // An assert and not an expect, because the next check reads the recharge component, which has
    // to exist by then.
    ASSERT_EQ(energy.hasCurrencyRecharge(), c.recharging);
    if (c.recharging) {
        // The time is summed in floats frame by frame, hence the tolerance.
        EXPECT_NEAR(energy.currencyRecharge().current, c.carried, 1e-4);
    }
}

// One long frame can credit several units: 35 s from 1 energy gives 3 units and carries 5 s. At 95
// s nine units would be due, but the cap stops at 5 and the recharge ends with no time kept. With
// the extra limit, 25 s takes 5 to the raised cap of 7.
INSTANTIATE_TEST_SUITE_P(Energy, RechargeTest,
                         ::testing::Values(RechargeCase{"twelveSeconds", 3, false, 12, 1.0f, 4, true, 2.0f},
                                           RechargeCase{"acrossTheCap", 3, false, 25, 1.0f, 5, false, 0},
                                           RechargeCase{"oneLongFrame", 1, false, 1, 35.0f, 4, true, 5.0f},
                                           RechargeCase{"longFrameStopsAtTheCap", 1, false, 1, 95.0f, 5, false, 0},
                                           RechargeCase{"extraLimitRaisesTheCap", 5, true, 1, 25.0f, 7, false, 0},
                                           RechargeCase{"atTheCapNothingStarts", 5, false, 3, 10.0f, 5, false, 0}),
                         [](const ::testing::TestParamInfo<RechargeCase>& param) {
                             return std::string(param.param.name);
                         });

// Follows two timers through the same five frames, to show that time advances in every frame while
// listeners are told just when the whole second changes.
TEST_F(CurrencySystemsTest, ListenersHearOncePerWholeSecondAndInfiniteTimersRunOut) {
    MetaEntity& energy = Entity("energy");
    MetaEntity& gold = Entity("gold");
    CurrencyExtensions::SetCurrency(meta(), "energy", 3);
    CurrencyExtensions::SetCurrency(meta(), "gold", 8);
    CurrencyExtensions::AddInfiniteCurrency(meta(), "gold", 2.4f);
    // Run before the collectors exist, so that the first adding of the recharge is not counted as
    // a notice.
    Frames(1, 0.0f);  // the recharge starts
    // A replacement is what the listeners hear of.
    auto recharges = meta().CreateCollector(MetaMatcher::CurrencyRecharge(), ecs::GroupEvent::Added);
    auto infinites = meta().CreateCollector(MetaMatcher::InfiniteCurrency(), ecs::GroupEvent::Added);

    struct Step {
        float delta;
        // A collector holds an entity once however often it fired, so the count tells whether
        // there was a notice, not how many.
        int rechargeNotices;  // 0 or 1 in this frame
        int infiniteNotices;
        bool infinite;  // after the frame
    };
    // Recharge seconds 0 -> 0.6 -> 1.2 -> 1.5 -> 2.1; infinite time 2.4 -> 1.8 -> 1.2 -> 0.9 -> 0.3 -> -0.2.
    const Step steps[] = {
        {0.6f, 0, 1, true}, {0.6f, 1, 0, true}, {0.3f, 0, 1, true}, {0.6f, 1, 0, true}, {0.5f, 0, 0, false}};
    // The trace numbers the steps from 1, which tells a failing step apart from the others in the
    // loop.
    int frame = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(++frame);
        Frames(1, s.delta);
        EXPECT_EQ(recharges->count(), s.rechargeNotices);
        EXPECT_EQ(infinites->count(), s.infiniteNotices);
        EXPECT_EQ(gold.hasInfiniteCurrency(), s.infinite);
        // Emptied after each step, or a notice from an earlier frame would be counted again in the
        // next one.
        recharges->ClearCollectedEntities();
        infinites->ClearCollectedEntities();
    }
    // Limited again with what it held before.
    EXPECT_EQ(gold.currency().amount, 8.0);
    // True shows that the currency is limited again, since the same call returns false while it is
    // infinite.
    EXPECT_TRUE(CurrencyExtensions::SpendCurrency(meta(), "gold", 1));
    // The frames without a notice count as well: 0.6 + 0.6 + 0.3 + 0.6 + 0.5 = 2.6 s, still short
    // of the 10 s for a unit.
    EXPECT_NEAR(energy.currencyRecharge().current, 2.6f, 1e-5);
}

// Drives each refill as a request entity through one pass, and checks both balances, the number of
// events and that the request is gone.
TEST_F(CurrencySystemsTest, RefillsAddTheCapWhenEmptyPayWhenAffordableAndAlwaysEnd) {
    struct Case {
        int amount;
        int cost;
        const char* costCurrency;
        double gold;  // before
        double energyAfter;
        double goldAfter;
        int events;
    };
    // Energy starts at 4 in each row, so a refill may pass the cap of 5: -1 adds the whole cap and
    // gives 9. In the paid rows the price of 10 is met by exactly 10 gold but not by 9.5.
    const Case cases[] = {
        {-1, 0, "", 0, 4 + 5, 0, 0},  // the whole cap on top of what is held
        {3, 0, "", 0, 4 + 3, 0, 0},  // free: no events
        {2, 10, "gold", 10, 4 + 2, 0, 2},  // paid and affordable: spend, then earn
        {2, 10, "gold", 9.5, 4, 9.5, 0},  // unaffordable: nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        // The expected event counts are per row, so what the row before recorded has to go first.
        analytics->events.clear();
        CurrencyExtensions::SetCurrency(meta(), "energy", 4);
        CurrencyExtensions::SetCurrency(meta(), "gold", c.gold);
        MetaEntity* request = meta().CreateEntity();
        request->AddAddEnergy(c.amount, c.cost, c.costCurrency);
        // With no time passing, the recharge that runs below the cap cannot add energy to the
        // result.
        Frames(1, 0.0f);
        EXPECT_DOUBLE_EQ(Held("energy"), c.energyAfter);
        EXPECT_DOUBLE_EQ(Held("gold"), c.goldAfter);
        EXPECT_EQ(static_cast<int>(analytics->events.size()), c.events);
        // Holds for the unaffordable row too: a request left behind would be tried again in the
        // next pass and could be paid later.
        EXPECT_TRUE(meta().GetGroup(MetaMatcher::AddEnergy()).GetEntities().empty());
    }
    // Above its cap the next pass drops the recharge.
    Frames(1, 0.0f);
    CurrencyExtensions::SetCurrency(meta(), "energy", 9);
    Frames(1, 0.0f);
    EXPECT_FALSE(Entity("energy").hasCurrencyRecharge());
}

TEST(AddEnergyFlyersTest, AtMostTwentyFlyersShareTheAmount) {
    struct Case {
        double amount;
        int count;
        double each;
    };
    // The count is the amount rounded up, at most 20. Up to that limit each flyer carries 1, so
    // 5.5 gives 6 flyers of 1; beyond it the amount is split, and 45 / 20 = 2.25 each. Zero gives
    // no flyers and an amount of 0 without a division by zero.
    for (const Case& c : {Case{45, 20, 2.25}, Case{3, 3, 1}, Case{5.5, 6, 1}, Case{0, 0, 0}}) {
        const AddEnergySystem::Flyers flyers = AddEnergySystem::FlyersOf(c.amount);
        EXPECT_EQ(flyers.count, c.count) << c.amount;
        EXPECT_DOUBLE_EQ(flyers.amountEach, c.each) << c.amount;
    }
}

}  // namespace
