// A shop product's contents run for real in one "shop" context named for the product; a product
// without contents only logs, and a failing function leaves the stopwatch line out.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "core/script/AbstractOrvelScriptFunction.h"
#include "ecs/events/Contexts.h"
#include "meta/rewardscript/ExecuteRewardScript.h"
#include "platform/engine/testing/HeadlessEngine.h"

namespace {

// A content function that keeps a copy of the context as it found it, then grants 50 gold. With
// fail set it throws before recording or granting anything.
class RecordingFunction : public AbstractOrvelScriptFunction {
public:
    std::vector<FunctionData> seen;
    bool fail = false;
    ScriptValue Execute(FunctionData* functionData) override {
        if (fail) throw std::runtime_error("content failed");
        // The copy must come before the grant. That way a function's record shows only what
        // earlier functions added, not its own 50 gold.
        seen.push_back(*functionData);
        functionData->GetReturnData<ScriptCurrencyReport>("currencies")["gold"] += 50.0;
        return {};
    }
    std::string_view ClassName() const override { return "RecordingFunction"; }
};

// Puts a fresh shared Contexts in place before and after each test, so config entities made by one
// test cannot reach the next.
class ExecuteRewardScriptTest : public ::testing::Test {
protected:
    void SetUp() override { Contexts::sharedInstance(std::make_unique<Contexts>()); }
    void TearDown() override { Contexts::sharedInstance(std::make_unique<Contexts>()); }

    // Builds a product in the shared config context, which owns it, so the reference holds only
    // until the fixture swaps the contexts. A null content pointer gives a product that has the
    // shop config but no functions.
    ConfigEntity& Product(std::shared_ptr<std::vector<OrvelScriptFunctionPtr>> content,
                          const std::string& id = "gem_pack") {
        ConfigEntity* e = Contexts::sharedInstance().config().CreateEntity();
        e->AddUniqueId(id);
        e->AddShopProductConfig(1, std::move(content), nullptr, "chest_shop");
        return *e;
    }

    engine::testing::HeadlessEngine h;
};

TEST_F(ExecuteRewardScriptTest, RunsEveryContentFunctionInOneShopContext) {
    auto first = std::make_shared<RecordingFunction>();
    auto second = std::make_shared<RecordingFunction>();
    // The vector type is spelled out because make_shared cannot deduce it from a braced list.
    ConfigEntity& product = Product(
        std::make_shared<std::vector<OrvelScriptFunctionPtr>>(std::vector<OrvelScriptFunctionPtr>{first, second}));

    EXPECT_TRUE(ExecuteRewardScript(product).empty());
    // These are asserts because the lines below index the first record.
    ASSERT_EQ(first->seen.size(), 1u);
    ASSERT_EQ(second->seen.size(), 1u);
    EXPECT_EQ(first->seen[0].source, "shop");
    EXPECT_EQ(first->seen[0].item, "gem_pack");
    EXPECT_FALSE(first->seen[0].isSandbox);
    // The second function runs in the same context: it sees the first one's grant.
    ScriptCurrencyReport granted;
    // Exactly 50 proves the shared context: with separate contexts there would be no currencies to
    // read here, and a copy taken after the second grant would show 100.
    ASSERT_TRUE(second->seen[0].GetReturnData("currencies", granted));
    EXPECT_EQ(granted.at("gold"), 50.0);
    EXPECT_TRUE(h.log().Contains("Script executed in "));
    EXPECT_FALSE(h.log().Contains("Product doesn't have reward script."));
}

TEST_F(ExecuteRewardScriptTest, WithoutContentsOnlyLogsAndAFailurePropagates) {
    EXPECT_TRUE(ExecuteRewardScript(Product(nullptr, "empty_pack")).empty());
    EXPECT_TRUE(h.log().Contains("Product doesn't have reward script."));
    EXPECT_TRUE(h.log().Contains("Script executed in "));

    // The run above already logged a stopwatch line, which would spoil the last check if it stayed
    // in the log.
    h.log().Clear();
    auto failing = std::make_shared<RecordingFunction>();
    failing->fail = true;
    ConfigEntity& product =
        Product(std::make_shared<std::vector<OrvelScriptFunctionPtr>>(std::vector<OrvelScriptFunctionPtr>{failing}));
    EXPECT_THROW(ExecuteRewardScript(product), std::runtime_error);
    EXPECT_FALSE(h.log().Contains("Script executed in "));
}

}  // namespace
