#pragma once
// A launched-game stand-in for the save service: a headless engine, the game's services from the
// wiring with the "gameDB" store in the test's data folder, a small configuration, and a start-up
// machine that runs only the player-data load. Relaunch() drops all of it except the data folder
// and builds it again, as a second start would.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "core/config/ConfigManager.h"
#include "core/fsm/FSM.h"
#include "core/logging/Dbg.h"
#include "core/persistence/DatabaseService.h"
#include "core/persistence/Sqlite.h"
#include "core/services/AppServices.h"
#include "ecs/events/Contexts.h"
#include "ecs/events/ContextsExtensions.h"
#include "ecs/gen/ConfigApi.gen.h"
#include "ecs/gen/GameApi.gen.h"
#include "ecs/gen/MetaApi.gen.h"
#include "gameui/shortcuts/UIViews.h"
#include "platform/engine/testing/HeadlessEngine.h"
#include "saving/LoadPlayerDataStartupState.h"
#include "saving/SaveService.h"
#include "startup/testing/TestServices.h"
#include "ui/framework/testing/RecordingUI.h"

namespace saving_testing {

// Gold and diamond without recharge, energy with it; the hero and the skills (slam from level 1,
// leap from 3, clone from 5, fireball from 8).
inline constexpr const char* CONFIG = R"({
  "gold": {"CurrencyConfig": {"initialAmount": 25.0}},
  "energy": {"CurrencyConfig": {"initialAmount": 5.0}, "CurrencyRechargeConfig": {"max": 5.0, "duration": 600.0}},
  "diamond": {"CurrencyConfig": {"initialAmount": 10.0}},
  "hero": {"HeroConfig": {"hit": 7.5, "health": 120.0}},
  "skills": {"SkillsConfig": {"slamRadius": 2.5, "slamUnlockLevel": 1.0, "leapUnlockLevel": 3.0,
                              "cloneUnlockLevel": 5.0, "fireballUnlockLevel": 8.0}}
})";

// The state that follows the player-data load; it only notes that it was entered.
class NextState : public FSMState<StartupState, StartupStateEvent> {
public:
    explicit NextState(bool& entered) : entered_(entered) {}
    void OnEnter() override { entered_ = true; }
    void OnExit() override {}

private:
    bool& entered_;
};

class SavingFixture : public ::testing::Test {
protected:
    SavingFixture() {
        ui.Defaults<StartPopupProperties>("start_popup");
        ui.Defaults<OfflineEarningsPopupProperties>("offline_earnings_popup");
        Dbg::isLoggable = true;
        Launch(CONFIG);
    }
    ~SavingFixture() override {
        TearDownServices();
        Dbg::isLoggable = false;
    }

    // Fresh contexts, configuration and services over the same data folder.
    void Relaunch(const char* config = CONFIG) {
        TearDownServices();
        Launch(config);
    }

    // Runs the player-data load; true when it has moved start-up on (at once or after its delay).
    void RunLoad() {
        machine_ = std::make_unique<FSM<StartupState, StartupStateEvent>>();
        succeeded_ = false;
        machine_->AddState(StartupState::LoadPlayerData, std::make_unique<LoadPlayerDataStartupState>(), true);
        machine_->AddState(StartupState::StartGame, std::make_unique<NextState>(succeeded_), false);
        machine_->AddTransition(StartupState::LoadPlayerData, StartupStateEvent::Success, StartupState::StartGame);
        machine_->Start();
    }
    bool succeeded() const { return succeeded_; }

    // The text a record has in the file (what a new launch would read), or none.
    std::optional<std::string> FileRecord(const std::string& key) {
        sqlite::Database db(harness.dataPath().string() + "/gameDB", sqlite::Database::Mode::ReadOnly);
        auto select = db.Prepare(R"(SELECT "Data" FROM "DatabaseItem" WHERE "Key" = ?)");
        select.BindText(1, key);
        if (!select.Step()) return std::nullopt;
        return select.ColumnText(0);
    }
    // Writes a record's text straight into the file and the store, as an earlier run left it.
    void StoreRecord(const std::string& key, const std::string& text) { database->SetJson(key, text, true); }

    int SaveCount() {
        int count = 0;
        for (const auto& line : harness.log().Texts(engine::LogLevel::Info))
            if (line.find("All data is saved") != std::string::npos) ++count;
        return count;
    }

    // The Show requests of the start popup so far.
    std::vector<bool> StartPopupFirstOpens() const {
        std::vector<bool> shown;
        for (const ui_testing::FrameRequest& request : ui.layer.requests) {
            if (request.id != "start_popup" || !request.show) continue;
            shown.push_back(dynamic_cast<const StartPopupProperties&>(*request.properties).isFirstOpen);
        }
        return shown;
    }

    // Drops the services, contexts' users and the open database, leaving the data folder as it is.
    void TearDownServices() {
        machine_.reset();
        save.reset();
        database.reset();
        services_.reset();  // the game services, then the application services
        harness.Step();  // the host's object goes at the end of the frame
    }

    MetaContext& meta() { return Contexts::sharedInstance().meta(); }
    GameContext& game() { return Contexts::sharedInstance().game(); }
    MetaEntity* Currency(const std::string& id) { return ContextsExtensions::GetEntityWithUniqueId(meta(), id); }

    engine::testing::HeadlessEngine harness{
        {.utcNow = engine::DateTime(2026, 3, 1, 12, 0, 0, engine::DateTimeKind::Utc)}};
    // The popups the saved-data code opens, recorded with the properties they would open with.
    ui_testing::RecordingUI ui{harness};
    std::shared_ptr<DatabaseService> database;
    std::shared_ptr<SaveService> save;

private:
    void Launch(const char* config) {
        Contexts::sharedInstance(nullptr);
        ConfigManager::LoadJsonData(config);

        services_ = std::make_unique<startup_testing::TestServices>(harness.dataPath().string());
        database = std::dynamic_pointer_cast<DatabaseService>(AppServices::Persistence());
        save = GameServices::Save();
    }

    std::unique_ptr<startup_testing::TestServices> services_;
    std::unique_ptr<FSM<StartupState, StartupStateEvent>> machine_;
    bool succeeded_ = false;
};

}  // namespace saving_testing
