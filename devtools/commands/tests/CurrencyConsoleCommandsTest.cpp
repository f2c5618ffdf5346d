// The wallet's console commands, run as a developer types them, on the shared contexts.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/config/ConfigManager.h"
#include "core/handlers/AnalyticsHandlerService.h"
#include "core/services/AppServices.h"
#include "core/services/ServiceLocator.h"
#include "devtools/commands/CurrencyConsoleCommands.h"
#include "devtools/console/OrvelConsole.h"
#include "ecs/events/Contexts.h"
#include "ecs/gen/MetaApi.gen.h"
#include "meta/currency/CurrencyExtensions.h"
#include "platform/engine/testing/HeadlessEngine.h"
#include "services/analytics/tests/AnalyticsTestDoubles.h"

namespace {

// Builds a wallet of three currencies, records analytics and runs command lines through the
// console itself, so parsing, the call and the log output are tested together.
class CurrencyConsoleCommandsTest : public ::testing::Test {
protected:
    CurrencyConsoleCommandsTest() {
        // New shared contexts, so no entity from an earlier test remains.
        Contexts::sharedInstance(std::make_unique<Contexts>());
        // The configured initial amounts are not the balances the tests start from: each entity
        // below is given 10.
        EXPECT_TRUE(ConfigManager::LoadJsonData(R"json({
          "gold": {"CurrencyConfig": {"initialAmount": 0.0}},
          "gems": {"CurrencyConfig": {"initialAmount": 0.0}},
          "energy": {"CurrencyConfig": {"initialAmount": 5.0}}})json"));
        for (const char* id : {"gold", "gems", "energy"}) {
            MetaEntity* e = meta().CreateEntity();
            e->AddUniqueId(id);
            e->AddCurrency(10);
        }
        meta().SetPlayerMetrics(std::make_shared<PlayerMetricsData>());
        auto locator = std::make_shared<ServiceLocator>();
        // The service wraps the recorder, so events sent by the commands can be read back from
        // analytics.
        locator->RegisterService<AnalyticsHandlerService>(std::make_shared<AnalyticsHandlerService>(analytics));
        GameServices::SetLocator(locator);
        RegisterCurrencyConsoleCommands();
        OrvelConsole::Instance().Initialize();
    }
    ~CurrencyConsoleCommandsTest() override { GameServices::Destroy(); }

    MetaContext& meta() { return Contexts::sharedInstance().meta(); }
    double Held(const std::string& id) { return CurrencyExtensions::GetCurrency(meta(), id); }
    std::string Run(const std::string& line) {
        // The log keeps earlier output, so its size before the call marks where this command's
        // output begins.
        const std::size_t before = OrvelConsole::Logger().Content().size();
        OrvelConsole::Instance().Execute(line);
        return OrvelConsole::Logger().Content().substr(before);
    }

    // Members are initialized before the constructor body runs, so the engine and the recorder
    // already exist when the body uses them.
    engine::testing::HeadlessEngine harness;
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
};

TEST_F(CurrencyConsoleCommandsTest, AddRemoveAndInfiniteChangeTheWalletAsConsoleChanges) {
    EXPECT_EQ(Run("add_currency gold 100"), "] add_currency gold 100\n");
    EXPECT_EQ(Run("remove_currency gold 30.5"), "] remove_currency gold 30.5\n");
    // 10 + 100 - 30.5 = 79.5, which a double holds exactly, so plain equality works.
    EXPECT_EQ(Held("gold"), 79.5);
    Run("infinite_currency energy 60");
    Run("infinite_currency energy 1.5");
    // A second timer extends the first instead of replacing it: 60 + 1.5 = 61.5.
    EXPECT_EQ(CurrencyExtensions::GetCurrencyEntity(meta(), "energy").infiniteCurrency().remainingTime, 61.5f);
    // One event for the add and one for the remove; the two timers send none.
    ASSERT_EQ(analytics->events.size(), 2u);
    EXPECT_EQ(analytics->events[0].name, "econ_earn");
    EXPECT_EQ(AnalyticsValueExtensions::ToText(analytics->events[0].data.at("type")), "console_add");
    EXPECT_EQ(analytics->events[1].name, "econ_spend");
    EXPECT_EQ(AnalyticsValueExtensions::ToText(analytics->events[1].data.at("item_id")), "gold");

    EXPECT_EQ(Run("add_currency ruby 5").find("] add_currency ruby 5\n<color=red>Execution failed</color>\n"), 0u);
    // The typed text matches anywhere in an id: "e" is in gems and energy but not in gold, and
    // "erg" is inside energy.
    EXPECT_EQ(OrvelConsole::Instance().GetParameterAutoComplete("add_currency", 0, "e"),
              (std::vector<std::string>{"gems", "energy"}));
    EXPECT_EQ(OrvelConsole::Instance().GetParameterAutoComplete("infinite_currency", 0, "erg"),
              std::vector<std::string>{"energy"});
    // Parameter 1 is the amount, for which no completion is declared.
    EXPECT_TRUE(OrvelConsole::Instance().GetParameterAutoComplete("remove_currency", 1, "g").empty());
}

TEST_F(CurrencyConsoleCommandsTest, ABadAmountOrCountChangesNothingAndSaysWhy) {
    // Each line is refused while its arguments are checked. 1e300 would fit a double but exceeds
    // the float maximum of about 3.4e38, so it fails for time, which is a float.
    const struct {
        const char* line;
        const char* why;
        const char* usage;
    } refused[] = {
        {"add_currency gold NaN", "amount: \"NaN\" is not a finite number",
         "Usage: add_currency <currencyId:string> <amount:double> "},
        {"add_currency gold 100abc", "amount: \"100abc\" is not a number",
         "Usage: add_currency <currencyId:string> <amount:double> "},
        {"add_currency gold", "add_currency takes 2 arguments, 1 given",
         "Usage: add_currency <currencyId:string> <amount:double> "},
        {"remove_currency gold -Infinity", "amount: \"-Infinity\" is not a finite number",
         "Usage: remove_currency <currencyId:string> <amount:double> "},
        {"infinite_currency energy 1e300", "time: \"1e300\" is outside the range of a float",
         "Usage: infinite_currency <currencyId:string> <time:float> "},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.line);
        // The whole output is compared: the echoed line, the red heading, the reason, an empty
        // description and the usage.
        EXPECT_EQ(Run(c.line), std::string("] ") + c.line + "\n<color=red>Invalid parameters</color>\n" + c.why +
                                   "\nDescription: \n" + c.usage + "\n");
    }
    // The refused lines must leave no trace: gold still at 10, no added mark, no timer on energy
    // and no event.
    EXPECT_EQ(Held("gold"), 10.0);
    EXPECT_FALSE(CurrencyExtensions::GetCurrencyEntity(meta(), "gold").hasCurrencyAdded());
    EXPECT_FALSE(CurrencyExtensions::GetCurrencyEntity(meta(), "energy").hasInfiniteCurrency());
    EXPECT_TRUE(analytics->events.empty());
}

}  // namespace
