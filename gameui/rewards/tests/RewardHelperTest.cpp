// Grants read back from the runs' reports: currencies merged per id with every grant kept in the
// flat list, items counted, points apart, and what counts as a reward.
#include <gtest/gtest.h>

#include "core/utils/UtilsErrors.h"
#include "ecs/gen/MetaApi.gen.h"
#include "gameui/rewards/RewardHelper.h"
#include "platform/engine/testing/HeadlessEngine.h"

namespace {

// GetReturnData with only a key gives the run's own report to write to, so the amount is stored in
// the run that is returned.
FunctionData Granting(double gold) {
    FunctionData run;
    run.GetReturnData<ScriptCurrencyReport>(RewardHelper::CURRENCIES)["gold"] = gold;
    return run;
}

// Reads two runs into one record. The second run also marks gold as a random blueprint, and that
// mark has to land on the merged reward which the first run created.
TEST(RewardHelperTest, TwoRunsMergeTheirCurrencyAndKeepEachGrantInTheFlatList) {
    engine::testing::HeadlessEngine h;
    FunctionData first = Granting(100.0);
    FunctionData second = Granting(100.0);
    second.GetReturnData<ScriptRandomBlueprintReport>(RewardHelper::RANDOM_BLUEPRINTS).push_back("gold");
    second.GetReturnData<ScriptItemReport>(RewardHelper::ITEMS).push_back({"sword", ItemRarity::Rare, nullptr});

    auto record = RewardHelper::GetRewardData(&first);
    // The record passed in comes back as the same object, not as a copy.
    EXPECT_EQ(RewardHelper::GetRewardData(&second, record), record);
    ASSERT_EQ(record->currencies->size(), 1u);
    EXPECT_EQ(record->currencies->at("gold")->amount, 200.0);
    EXPECT_TRUE(record->currencies->at("gold")->randomBlueprint);
    // Gold, gold, sword: the blueprint report marks a reward but adds no entry of its own.
    ASSERT_EQ(record->allRewards->size(), 3u);
    // Both entries stay at 100 although the merged reward reached 200. If the map and the list
    // shared one reward object, the first entry would read 200.
    EXPECT_EQ((*record->allRewards)[0].second->amount, 100.0);
    EXPECT_EQ((*record->allRewards)[1].second->amount, 100.0);
    // The sword comes last because items are read after currencies.
    EXPECT_EQ((*record->allRewards)[2].first, "sword");
    EXPECT_TRUE((*record->allRewards)[2].second->HasRarity);
    EXPECT_EQ((*record->allRewards)[2].second->rarity, ItemRarity::Rare);
    EXPECT_EQ(record->totalDict.at("gold"), 200.0);
    // For items the total is a count, so one sword gives 1.
    EXPECT_EQ(record->totalDict.at("sword"), 1.0);
    EXPECT_TRUE(record->HasAnyReward());
}

// Three cases that hold no reward: no run at all, a run without reports, and a run that grants
// only points.
TEST(RewardHelperTest, NoRunOrAnEmptyReportGivesNoRewardAndPointsAloneAreNone) {
    engine::testing::HeadlessEngine h;
    const auto none = RewardHelper::GetRewardData(nullptr);
    // The flat list must exist even without a run, while the other containers may stay null.
    ASSERT_NE(none->allRewards, nullptr);
    EXPECT_FALSE(none->HasAnyReward());

    FunctionData empty;
    EXPECT_FALSE(RewardHelper::GetRewardData(&empty)->HasAnyReward());

    FunctionData points;
    points.GetReturnData<ScriptTaskSetPointReport>(RewardHelper::TASK_SET_POINT)["daily"] = 3.0;
    const auto record = RewardHelper::GetRewardData(&points);
    EXPECT_FALSE(record->HasAnyReward());
    EXPECT_EQ(record->taskSetPoints->at("daily"), 3.0);
    // Points do appear in the flat list, which is why a filled list alone does not mean there is a
    // reward.
    EXPECT_EQ(record->allRewards->size(), 1u);
    // A second grant to the same set in the same record adds to its points.
    RewardHelper::GetRewardData(&points, record);
    // 3 + 3 = 6 for the set, while the flat list keeps the two grants as separate entries.
    EXPECT_EQ(record->taskSetPoints->at("daily"), 6.0);
    EXPECT_EQ(record->allRewards->size(), 2u);
}

TEST(RewardHelperTest, LogsEveryReportWithItsEntries) {
    engine::testing::HeadlessEngine h;
    FunctionData run = Granting(100.0);
    run.GetReturnData<ScriptCurrencyReport>(RewardHelper::CURRENCIES)["gems"] = 2.5;
    run.GetReturnData<ScriptItemReport>(RewardHelper::ITEMS).push_back({"sword", ItemRarity::Rare, nullptr});
    run.GetReturnData<ScriptRandomBlueprintReport>(RewardHelper::RANDOM_BLUEPRINTS).push_back("gold");
    // Clearing the log first makes sure the lines found below come from the read and not from the
    // setup.
    h.log().Clear();
    RewardHelper::GetRewardData(&run);
    EXPECT_TRUE(h.log().Contains("Reward data currencies: {gold: 100, gems: 2.5}"));
    // The 2 is the numeric value of ItemRarity::Rare, and the entity suffix is absent because the
    // item was given a null entity.
    EXPECT_TRUE(h.log().Contains("Reward data items: [sword (2)]"));
    EXPECT_TRUE(h.log().Contains("Reward data random_blueprints: [gold]"));
}

}  // namespace
