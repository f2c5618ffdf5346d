// The save points and their guards: nothing is stored before the game is launched or after the
// player's data was deleted; the periodic save runs only past 600 s; pause and loss of focus save.
#include "saving/tests/SavingFixture.h"

#include <sqlite3.h>

#include <filesystem>
#include <map>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "core/persistence/ICorePersistenceService.h"
#include "platform/engine/Application.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/testing/TempFolder.h"

namespace {

using saving_testing::SavingFixture;

class SaveServiceTest : public SavingFixture {
protected:
    // A started game: the player data loaded and saving switched on.
    void LaunchGame() {
        RunLoad();
        save->SetGameLaunched(true);
    }
};

TEST_F(SaveServiceTest, NothingIsStoredBeforeLaunch) {
    RunLoad();
    save->SaveAll();
    harness.QueuePause(true);
    harness.QueueFocus(false);
    harness.StepFrames(7, 100.0f);  // a period of 700 s ends before launch too
    EXPECT_EQ(SaveCount(), 0);
    EXPECT_FALSE(database->Has("meta_data"));
    EXPECT_FALSE(database->Has("hero_data"));
    EXPECT_FALSE(FileRecord("core_persistence"));

    // That period only reset the timer: after launch a full 600 s is needed again.
    save->SetGameLaunched(true);
    harness.StepFrames(5, 100.0f);
    EXPECT_EQ(SaveCount(), 0);
    harness.StepFrames(2, 100.0f);
    EXPECT_EQ(SaveCount(), 1);
}

TEST_F(SaveServiceTest, ThePeriodicSaveNeedsMoreThan600Seconds) {
    LaunchGame();
    harness.StepFrames(6, 100.0f);  // exactly 600 s
    EXPECT_EQ(SaveCount(), 0);
    harness.Step(0.01f);
    EXPECT_EQ(SaveCount(), 1);
    EXPECT_TRUE(harness.log().Contains("600.01 seconds passed, executing periodic save"));
    EXPECT_TRUE(FileRecord("meta_data"));
    EXPECT_TRUE(FileRecord("hero_data"));
    EXPECT_TRUE(FileRecord("core_persistence"));

    // The period starts again from the save, and a full save from elsewhere restarts it too.
    harness.StepFrames(5, 100.0f);
    save->SaveAll();
    harness.StepFrames(5, 100.0f);
    EXPECT_EQ(SaveCount(), 2);
    harness.StepFrames(2, 100.0f);
    EXPECT_EQ(SaveCount(), 3);

    // Scaled time counts: at half speed 700 s of frames are 350 s.
    engine::Time::timeScale(0.5f);
    harness.StepFrames(7, 100.0f);
    EXPECT_EQ(SaveCount(), 3);
}

TEST_F(SaveServiceTest, PauseAndLossOfFocusSave) {
    LaunchGame();
    struct Case {
        const char* what;
        void (engine::testing::HeadlessEngine::*queue)(bool);
        bool flag;
        int saves;
    };
    const Case cases[] = {
        {"pause", &engine::testing::HeadlessEngine::QueuePause, true, 1},
        {"resume", &engine::testing::HeadlessEngine::QueuePause, false, 0},
        {"focus lost", &engine::testing::HeadlessEngine::QueueFocus, false, 1},
        {"focus gained", &engine::testing::HeadlessEngine::QueueFocus, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int before = SaveCount();
        (harness.*c.queue)(c.flag);
        harness.Step();
        EXPECT_EQ(SaveCount() - before, c.saves);
    }

    // Resuming restarts the period: 500 s, resume, 500 s more is no save.
    const int before = SaveCount();
    harness.StepFrames(5, 100.0f);
    harness.QueuePause(false);
    harness.StepFrames(5, 100.0f);
    EXPECT_EQ(SaveCount(), before);
}

TEST_F(SaveServiceTest, ASaveStampsTheRecordAndWritesEveryRecord) {
    LaunchGame();
    engine::Application::version("2.4.1");
    harness.SetUtcNow(engine::DateTime(2026, 3, 1, 13, 14, 15, engine::DateTimeKind::Utc));
    AppServices::CorePersistenceService()->Set("is_accepted", true);
    save->SaveAll();
    const std::string hero = FileRecord("hero_data").value_or("");
    EXPECT_EQ(
        hero,
        R"({"heroStats":{"HeroStats":{"maxHealth":120.0,"damage":7.5}},)"
        R"("statUpgradeCounter":{"StatsUpgradeCounter":{"healthCounter":0,"maxHealthCounter":0,"damageCounter":0}},)"
        R"("heroHealth":0.0,"appVersion":"2.4.1","date":"2026-03-01T13:14:15.0000000Z"})");
    // The core record holds the consent set here beside the settings the application services
    // keep there (the install date, the user id, the sound and notification switches).
    const auto core = nlohmann::json::parse(FileRecord("core_persistence").value_or("{}"));
    EXPECT_EQ(core.value("is_accepted", ""), "true");
    EXPECT_TRUE(core.contains("install_date") && core.contains("user_id_key")) << core.dump();
}

TEST_F(SaveServiceTest, DeletingTheDataQuitsAndStopsEverySave) {
    LaunchGame();
    save->SaveAll();
    engine::PlayerPrefs::SetInt("some_preference", 3);
    ASSERT_TRUE(FileRecord("meta_data"));

    save->DeleteAllAndQuit();
    EXPECT_TRUE(engine::Application::quitRequested());
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("some_preference"));
    EXPECT_FALSE(database->Has("meta_data"));
    EXPECT_FALSE(FileRecord("meta_data"));

    const int before = SaveCount();
    save->SaveAll();
    save->OnPause(true);
    save->OnFocus(false);
    GameServices::Destroy();  // the shut-down save
    EXPECT_EQ(SaveCount(), before);
    EXPECT_FALSE(FileRecord("meta_data"));
    EXPECT_FALSE(FileRecord("hero_data"));
    EXPECT_FALSE(FileRecord("core_persistence"));
}

TEST_F(SaveServiceTest, TheOfflineOfferPaysOneKillPer100Seconds) {
    LaunchGame();
    save->SaveAll();
    struct Case {
        double secondsLater;
        std::optional<int> killCount;
    };
    const Case cases[] = {{99.9, std::nullopt}, {100.0, 1}, {7250.5, 72}, {-3600.0, std::nullopt}};
    const engine::DateTime savedAt = engine::DateTime(2026, 3, 1, 12, 0, 0, engine::DateTimeKind::Utc);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.secondsLater);
        ui.layer.requests.clear();
        harness.SetUtcNow(savedAt + engine::TimeSpan::FromSeconds(c.secondsLater));
        save->AddOfflineTime();
        const auto& requests = ui.layer.requests;
        if (!c.killCount) {
            EXPECT_TRUE(requests.empty());
            continue;
        }
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].id, "offline_earnings_popup");
        EXPECT_EQ(dynamic_cast<const OfflineEarningsPopupProperties&>(*requests[0].properties).killCount, *c.killCount);
    }
}

// A writer killed before any one statement of a full save: the next launch finds every record of
// the save before it or every record of the new one, never a wallet of one save with the hero of
// another.
TEST_F(SaveServiceTest, AKillAtAnyStatementOfASaveLeavesTheOldSaveOrTheNewOne) {
    namespace fs = std::filesystem;
    using Records = std::map<std::string, std::optional<std::string>>;
    auto fileRecords = [this] {
        Records records;
        for (const char* key : {"core_persistence", "meta_data", "hero_data"}) records[key] = FileRecord(key);
        return records;
    };
    const fs::path data = harness.dataPath();
    LaunchGame();
    save->SaveAll();
    TearDownServices();
    const Records old = fileRecords();
    engine::testing::TempFolder pristine;
    for (const auto& entry : fs::directory_iterator(data)) fs::copy(entry.path(), pristine.path() / entry.path().filename());

    std::vector<Records> killed;
    std::optional<Records> finished;
    for (int statement = 1; statement < 100 && !finished; ++statement) {
        fs::remove_all(data);
        fs::copy(pristine.path(), data);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            try {
                // The next session: the wallet, the hero's damage and a setting change, then the save.
                Relaunch();
                RunLoad();
                Currency("gold")->ReplaceCurrency(Currency("gold")->currency().amount + 100.0);
                game().heroStatsEntity()->ReplaceHeroStats(game().heroStats().maxHealth, 99.0);
                AppServices::CorePersistenceService()->Set("session_index", 42);
                save->SetGameLaunched(true);
                static int left = 0;
                left = statement;
                sqlite3_trace_v2(
                    database->handle(), SQLITE_TRACE_STMT,
                    [](unsigned, void*, void*, void*) {
                        if (--left == 0) ::raise(SIGKILL);
                        return 0;
                    },
                    nullptr);
                save->SaveAll();
                ::_exit(0);
            } catch (...) {
                ::_exit(2);
            }
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        if (WIFEXITED(status)) {
            ASSERT_EQ(WEXITSTATUS(status), 0);
            finished = fileRecords();
        } else {
            ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
            killed.push_back(fileRecords());
        }
    }
    ASSERT_TRUE(finished);
    ASSERT_FALSE(killed.empty());
    for (const auto& [key, text] : *finished) EXPECT_NE(text, old.at(key)) << key;
    for (std::size_t i = 0; i < killed.size(); ++i)
        EXPECT_TRUE(killed[i] == old || killed[i] == *finished) << "killed before statement " << i + 1;
    EXPECT_EQ(killed.front(), old);
}

}  // namespace
