// The whole program over one data folder: a start-up with stored consent through all nine states,
// frames of the main loop, a full save, then a relaunch (a new engine, fresh contexts and
// services) that reads back what was saved; and a start-up over an unreadable "meta_data" row.
#include "startup/tests/StartupFixture.h"

#include "saving/SaveService.h"
#include "core/services/AppServices.h"
#include "ecs/events/Contexts.h"
#include "ecs/events/ContextsExtensions.h"
#include "ecs/gen/MetaApi.gen.h"
#include "platform/engine/Engine.h"

namespace {

using startup_testing::StartupFixture;
using startup_testing::STEPS;

class EndToEndTest : public StartupFixture {
protected:
    MetaContext& meta() { return Contexts::sharedInstance().meta(); }
    double Gold() { return ContextsExtensions::GetEntityWithUniqueId(meta(), "gold")->currency().amount; }

    // Start-up to its end, then the funnel's nine events and some frames of the main loop.
    void Launch() {
        WakeInit();
        ASSERT_TRUE(RunStartup()) << "start-up stopped in state " << static_cast<int>(State());
        ASSERT_NE(harness.engine().Find("_Game"), nullptr);
        harness.StepFrames(30);
        EXPECT_EQ(FunnelEvents(), STEPS);
    }

    // A new engine on the same folder; the old one's "_Game" goes with it and shuts its services
    // down. Nothing of the first run is kept but the data folder.
    void Relaunch() {
        harness.Restart();
        Contexts::sharedInstance(nullptr);
        engine::SceneManager::RegisterScene("UI", [] {});
        harness.log().Clear();
        currents.clear();
        maxes.clear();
    }
};

TEST_F(EndToEndTest, ASecondLaunchResumesTheSavedWalletLevelAndWaveWithTheStageBackAtOne) {
    StoreConsent();
    Launch();
    EXPECT_EQ(meta().playerLevel().currentLevel, 1);
    ContextsExtensions::GetEntityWithUniqueId(meta(), "gold")->ReplaceCurrency(123.0);
    meta().ReplacePlayerLevel(4);
    meta().ReplaceWave(7);
    meta().ReplaceStage(3, 5);
    GameServices::Save()->SaveAll();
    EXPECT_TRUE(FileHas("meta_data"));

    Relaunch();
    Launch();
    EXPECT_EQ(Gold(), 123.0);
    EXPECT_EQ(meta().playerLevel().currentLevel, 4);
    EXPECT_EQ(meta().wave().waveNumber, 7);
    EXPECT_EQ(meta().stage().currentStage, 1);
}

TEST_F(EndToEndTest, AnUnreadableMetaRecordIsKeptAsideAndTheGameStartsWithItsDefaults) {
    StoreConsent();
    {
        DatabaseService database(harness.dataPath().string());
        database.OnInit();
        database.SetJson("meta_data", "{\"playerLevel\": \"four", true);
        database.OnDestroy();
    }
    Launch();
    EXPECT_TRUE(FileHas("meta_data_corrupt"));
    EXPECT_TRUE(harness.log().Contains(engine::LogLevel::Error, "\"meta_data\" cannot be read"));
    EXPECT_EQ(Gold(), 25.0);
    EXPECT_EQ(meta().playerLevel().currentLevel, 1);
    EXPECT_EQ(meta().wave().waveNumber, 1);
}

}  // namespace
