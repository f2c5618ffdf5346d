/*
 * Checks the wallet operations directly on a local meta context with two currencies. No call
 * passes event data, so the analytics service is never reached and the fixture does not set one
 * up.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "ecs/gen/MetaApi.gen.h"
#include "meta/currency/CurrencyExtensions.h"
#include "platform/engine/testing/LogCapture.h"

namespace {

class CurrencyExtensionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Both start at 10, the base of the sums expected below.
        for (const char* id : {"gold", "energy"}) {
            MetaEntity* e = meta.CreateEntity();
            e->AddUniqueId(id);
            e->AddCurrency(10);
        }
        // The context shares this pointer, so the tests can read the gold totals straight from
        // `metrics`.
        meta.SetPlayerMetrics(metrics);
    }

    MetaContext meta;
    std::shared_ptr<PlayerMetricsData> metrics = std::make_shared<PlayerMetricsData>();
};

TEST_F(CurrencyExtensionsTest, AddingKeepsTotalsAndCountsGoldOnly) {
    CurrencyExtensions::AddCurrency(meta, "gold", 5);
    CurrencyExtensions::AddCurrency(meta, "gold", 2.5);
    CurrencyExtensions::AddCurrency(meta, "energy", 3);
    EXPECT_EQ(CurrencyExtensions::GetCurrency(meta, "gold"), 17.5);
    // The running total counts what was added, 5 + 2.5, and leaves out the starting 10.
    EXPECT_EQ(CurrencyExtensions::GetCurrencyEntity(meta, "gold").currencyAdded().amount, 7.5);
    EXPECT_EQ(CurrencyExtensions::GetCurrency(meta, "energy"), 13.0);
    // The 3 energy must not appear here.
    EXPECT_EQ(metrics->totalGoldCollected, 7.5);
}

TEST_F(CurrencyExtensionsTest, NonFiniteAmountsAreRefusedWithAWarning) {
    engine::testing::LogCapture log;
    for (double bad : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                       -std::numeric_limits<double>::infinity()}) {
        CurrencyExtensions::AddCurrency(meta, "gold", bad);
    }
    EXPECT_EQ(CurrencyExtensions::GetCurrency(meta, "gold"), 10.0);
    // The component's absence shows that the refusal came before any total was touched.
    EXPECT_FALSE(CurrencyExtensions::GetCurrencyEntity(meta, "gold").hasCurrencyAdded());
    EXPECT_EQ(metrics->totalGoldCollected, 0.0);
    // One warning for each of the three refused values.
    EXPECT_EQ(log.Texts(engine::LogLevel::Warning).size(), 3u);
}

TEST_F(CurrencyExtensionsTest, InfiniteTimeLengthensTheRunningPeriod) {
    CurrencyExtensions::AddInfiniteCurrency(meta, "energy", 60);
    CurrencyExtensions::AddInfiniteCurrency(meta, "energy", 60);
    EXPECT_EQ(CurrencyExtensions::GetCurrencyEntity(meta, "energy").infiniteCurrency().remainingTime, 120.0);
}

TEST_F(CurrencyExtensionsTest, AnUnknownCurrencyIsMisuse) {
    // The amounts are finite, so they pass the check and the lookup is what throws.
    EXPECT_THROW(CurrencyExtensions::AddCurrency(meta, "ruby", 1), CurrencyMisuseException);
    EXPECT_THROW(CurrencyExtensions::AddInfiniteCurrency(meta, "ruby", 1), CurrencyMisuseException);
    EXPECT_THROW(CurrencyExtensions::GetCurrency(meta, "ruby"), CurrencyMisuseException);
}

}  // namespace
