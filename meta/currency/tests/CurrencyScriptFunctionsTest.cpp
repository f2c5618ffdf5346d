/*
 * Runs the currency grants as parsed scripts against the shared contexts root, covering real,
 * sandboxed and context-free runs. The fixture registers the functions, builds a wallet and starts
 * test services, since AddCurrency sends analytics on a real grant. Tests parse a script, execute
 * it with or without a FunctionData, then compare the wallet with the run's report.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/script/OrvelScript.h"
#include "core/script/RandomNumberOrvelScriptFunction.h"
#include "core/services/AppServices.h"
#include "ecs/events/Contexts.h"
#include "ecs/gen/MetaApi.gen.h"
#include "meta/currency/AddCurrencyOrvelScriptFunction.h"
#include "meta/currency/AddInfiniteCurrencyInfiniteOrvelScriptFunction.h"
#include "meta/currency/CurrencyExtensions.h"
#include "platform/engine/testing/HeadlessEngine.h"
#include "startup/testing/TestServices.h"

namespace {

class CurrencyScriptFunctionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Scripts find functions by these names, so registration has to come before any Parse.
        OrvelScript::AddFunction<AddCurrencyOrvelScriptFunction>("AddCurrency");
        OrvelScript::AddFunction<AddInfiniteCurrencyInfiniteOrvelScriptFunction>("AddInfiniteCurrency");
        OrvelScript::AddFunction<RandomNumberOrvelScriptFunction>("RandomNumber");
        NewWallet();
    }
    void TearDown() override { services.reset(); }

    // A fresh contexts root whose meta context holds three empty currencies.
    void NewWallet() {
        // Replacing the root ends the previous meta context, so `meta` is fetched again right
        // after.
        Contexts::sharedInstance(std::make_unique<Contexts>());
        meta = &Contexts::sharedInstance().meta();
        for (const char* id : {"gold", "diamond", "energy"}) {
            MetaEntity* e = meta->CreateEntity();
            e->AddUniqueId(id);
            e->AddCurrency(0);
        }
        // Gold grants count into this data and would throw without it.
        meta->SetPlayerMetrics(std::make_shared<PlayerMetricsData>());
        // The grants report their earnings.
        services.reset();
        // The old services were reset first because a plain assignment would build the new ones
        // while the old still existed.
        services = std::make_unique<startup_testing::TestServices>(harness.dataPath().string());
    }

    double Held(const std::string& id) { return CurrencyExtensions::GetCurrency(*meta, id); }
    MetaEntity& Entity(const std::string& id) { return CurrencyExtensions::GetCurrencyEntity(*meta, id); }

    static std::vector<OrvelScriptFunctionPtr> Parse(const std::string& text) {
        auto functions = OrvelScript::ParseFunctions(text);
        // A function that could not be created shows up as a null entry, reported together with
        // the script text.
        for (const auto& f : functions) EXPECT_NE(f, nullptr) << text;
        return functions;
    }
    // All functions share one FunctionData, so their reports accumulate in it.
    static void RunAll(const std::vector<OrvelScriptFunctionPtr>& functions, FunctionData* data) {
        for (const auto& f : functions) f->Execute(data);
    }

    // Empties the script registry and drops the contexts root before and after each test.
    engine::testing::HeadlessEngine harness;
    engine::testing::LogCapture& log = harness.log();
    std::unique_ptr<startup_testing::TestServices> services;
    MetaContext* meta = nullptr;
};

TEST_F(CurrencyScriptFunctionsTest, AddCurrencyGrantsUnlessSandboxedAndAlwaysReports) {
    // Parsed once and reused for both cases; the functions look up the shared wallet anew on each
    // run.
    const auto functions =
        Parse(R"~(#AddCurrency("currency":"gold","amount":100) #AddCurrency("currency":"diamond","amount":5))~");
    struct Case {
        bool sandbox;
        double heldGold;
    };
    // Two runs of 100 hold 200 when real and 0 when sandboxed.
    for (const Case c : {Case{false, 200}, Case{true, 0}}) {
        // Each case needs an empty wallet, or the first case's gold would carry over.
        NewWallet();
        FunctionData data;
        data.isSandbox = c.sandbox;
        RunAll(functions, &data);
        RunAll(functions, &data);
        EXPECT_EQ(Held("gold"), c.heldGold) << "sandbox " << c.sandbox;
        EXPECT_EQ(Entity("gold").hasCurrencyAdded(), !c.sandbox);
        EXPECT_EQ(meta->playerMetrics().data->totalGoldCollected, c.heldGold);

        ScriptCurrencyReport report;
        ASSERT_TRUE(data.GetReturnData("currencies", report));
        // Repeated runs add to an existing entry instead of creating another, which leaves one
        // each for gold and diamond.
        ASSERT_EQ(report.size(), 2u);
        // Gold comes first although diamond sorts before it: the report keeps the order in which
        // currencies were first granted.
        EXPECT_EQ(report.begin()->first, "gold");
        // The same totals are expected from the sandboxed case, where nothing was granted.
        EXPECT_EQ(report.at("gold"), 200.0);
        EXPECT_EQ(report.at("diamond"), 10.0);
    }
}

TEST_F(CurrencyScriptFunctionsTest, AddCurrencyWithoutAContextGrantsAndReturnsThePair) {
    const auto fn = Parse(R"~(#AddCurrency("currency":"gold","amount":#RandomNumber("min":1,"max":1)))~");
    // A float-valued call bound to the int amount is a type error, before anything is granted.
    EXPECT_THROW(fn[0]->Execute(nullptr), ScriptTypeException);
    // The amount is evaluated before the wallet is touched, so the type error leaves it empty.
    EXPECT_EQ(Held("gold"), 0.0);

    const auto plain = Parse(R"~(#AddCurrency("currency":"gold","amount":7))~");
    // Null run data counts as not sandboxed, so this grants for real.
    const ScriptValue result = plain[0]->Execute(nullptr);
    EXPECT_EQ(Held("gold"), 7.0);
    EXPECT_EQ(result.ToString(), "[gold, 7]");
    // The second element is the property itself, which is why its number is read through `value`.
    const auto& pair = result.As<std::pair<std::string, OrvelScriptProperty<int>>>();
    EXPECT_EQ(pair.first, "gold");
    EXPECT_EQ(pair.second.value, 7);
}

TEST_F(CurrencyScriptFunctionsTest, AddInfiniteCurrencyGrantsUnlessSandboxedAndSumsSeconds) {
    const auto fn = Parse(R"~(#AddInfiniteCurrency("currency":"energy","time":60))~");
    FunctionData sandbox;
    sandbox.isSandbox = true;
    fn[0]->Execute(&sandbox);
    // The sandboxed run must not even create the component.
    EXPECT_FALSE(Entity("energy").hasInfiniteCurrency());

    FunctionData real;
    fn[0]->Execute(&real);
    fn[0]->Execute(&real);
    // The second run extends the first: 60 + 60.
    EXPECT_EQ(Entity("energy").infiniteCurrency().remainingTime, 120.0);
    for (FunctionData* data : {&sandbox, &real}) {
        ScriptInfiniteCurrencyReport report;
        ASSERT_TRUE(data->GetReturnData("infinite_currencies", report));
        // The sandbox ran once and the real data twice, so they report 60 and 120 seconds.
        EXPECT_EQ(report.at("energy"), data == &real ? 120.0f : 60.0f);
    }
    // This run also grants, but the returned pair shows the script's own 60 rather than the
    // accumulated time.
    EXPECT_EQ(fn[0]->Execute(nullptr).ToString(), "[energy, 60]");
}

TEST_F(CurrencyScriptFunctionsTest, GrantingNeedsAKnownCurrency) {
    // An unknown id still parses; it is checked when a grant looks up the currency entity.
    const auto unknown =
        Parse(R"~(#AddCurrency("currency":"ruby","amount":1) #AddInfiniteCurrency("currency":"ruby","time":1))~");
    FunctionData sandbox;
    sandbox.isSandbox = true;
    RunAll(unknown, &sandbox);  // a preview touches no wallet
    FunctionData real;
    // With real run data the same functions reach that lookup and throw.
    EXPECT_THROW(unknown[0]->Execute(&real), CurrencyMisuseException);
    EXPECT_THROW(unknown[1]->Execute(&real), CurrencyMisuseException);
}

}  // namespace
