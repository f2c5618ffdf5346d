#pragma once
// The real start-up over a headless engine: the game's first scene (the splash screen's view model
// and Init), a minimal "UI" scene, the shipped
// configuration and every real service. StoreConsent() writes an accepted consent into the data
// folder first, as an earlier run would have. Analytics events are read back from the log.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "core/logging/Dbg.h"
#include "core/persistence/CorePersistenceService.h"
#include "core/persistence/DatabaseService.h"
#include "core/persistence/Sqlite.h"
#include "core/startupstates/StartupState.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/testing/HeadlessEngine.h"
#include "platform/sdk/PlatformSdk.h"
#include "screens/splash/SplashScreenViewModel.h"
#include "startup/FirstScene.h"
#include "startup/Init.h"
#include "startup/testing/TestServices.h"

namespace startup_testing {

class StartupFixture : public ::testing::Test {
protected:
    StartupFixture() {
        Dbg::isLoggable = true;
        engine::SceneManager::RegisterScene("UI", [] {});
        // A scene load takes frames, as on a device.
        engine::SceneManager::sceneLoadFrames(3);
    }
    ~StartupFixture() override {
        sdk::PlatformSdk::WaitForChecks();
        Dbg::isLoggable = false;
    }

    void StoreConsent() { startup_testing::StoreConsent(harness.dataPath().string()); }

    // The first scene; start-up runs as far as it can inside this call. `eventSystem` becomes
    // Init's own (inactive) input event system object.
    void WakeInit(engine::SceneObject* eventSystem = nullptr) {
        CreateFirstScene(harness.engine(), eventSystem, [this](const FirstScene& scene) {
            splash = scene.splash;
            init = scene.init;
            splash->PropertyChanged.Add({this, [this](const std::string& property) {
                                             if (property == "Current") currents.push_back(splash->Current());
                                             if (property == "Max") maxes.push_back(splash->Max());
                                         }});
        });
    }

    bool IsRunning() const { return init->machine()->isRunning(); }
    StartupState State() const { return init->machine()->currentState(); }

    // Steps frames until start-up has ended (at most `limit`); false when it did not.
    bool RunStartup(int limit = 600) {
        for (int i = 0; i < limit && IsRunning(); ++i) harness.Step();
        return !IsRunning();
    }

    // The "step" of every "load_funnel" event sent so far, in order.
    std::vector<std::string> FunnelEvents() {
        static const std::regex EVENT(R"(Name : load_funnel\] ,\[Parameters: \{step : ([A-Za-z]+)\})");
        std::vector<std::string> steps;
        for (const std::string& line : harness.log().Texts(engine::LogLevel::Info)) {
            std::smatch match;
            if (std::regex_search(line, match, EVENT)) steps.push_back(match[1]);
        }
        return steps;
    }

    // True when the data folder's "gameDB" holds a row under `key`.
    bool FileHas(const std::string& key) {
        sqlite::Database db(harness.dataPath().string() + "/gameDB", sqlite::Database::Mode::ReadOnly);
        auto select = db.Prepare(R"(SELECT "Data" FROM "DatabaseItem" WHERE "Key" = ?)");
        select.BindText(1, key);
        return select.Step();
    }

    engine::testing::HeadlessEngine harness;
    SplashScreenViewModel* splash = nullptr;
    Init* init = nullptr;
    std::vector<double> currents;
    std::vector<double> maxes;
};

inline const std::vector<std::string> STEPS = {
    "InitializeAppStartupState",
    "InitializeAppServicesStartupState",
    "InitializeGameServicesStartupState",
    "LoadUISceneStartupState",
    "LoadConfigDataStartupState",
    "LoadSaveDataStartupState",
    "LoadPlayerDataStartupState",
    "StartGameStartupState",
    "InitializationCompleted",
};

}  // namespace startup_testing
