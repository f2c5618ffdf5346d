// A full save of the player's records (SaveService::SaveAll: the core settings record, "meta_data"
// and "hero_data", each written with a flush, durable on return) against the same three rows
// written with raw sqlite3 calls in one transaction: once with SQLite's defaults (rollback journal,
// full sync) and once in the mode the store runs in (write-ahead log, full sync). The files live in
// the system's temporary folder, on disk. Wall time is reported: the syncs are most of it.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/config/ConfigManager.h"
#include "core/persistence/DatabaseService.h"
#include "core/persistence/ICorePersistenceService.h"
#include "saving/SaveService.h"
#include "core/services/AppServices.h"
#include "ecs/events/Contexts.h"
#include "ecs/gen/ConfigApi.gen.h"
#include "ecs/gen/GameApi.gen.h"
#include "ecs/gen/MetaApi.gen.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/testing/HeadlessEngine.h"
#include "platform/engine/testing/TempFolder.h"
#include "startup/testing/TestServices.h"

namespace {

using engine::testing::TempFolder;

namespace fs = std::filesystem;

// A launched game with the shipped configuration and the player's state of a few sessions: every
// configured currency (with its recharge), purchases, metrics, level, wave, statistics, the hero's
// stats and counters, and the platform services' settings. The services are the game's, from the
// wiring, with the store in the engine's data folder (a temporary folder on disk).
struct LaunchedGame {
    engine::testing::HeadlessEngine harness;
    std::unique_ptr<startup_testing::TestServices> services;
    std::shared_ptr<DatabaseService> database;
    std::shared_ptr<SaveService> save;

    LaunchedGame() {
        engine::Log::SetEcho(false);
        Contexts::sharedInstance(std::make_unique<Contexts>());
        const auto index = engine::Resources::LoadText("Data/Index");
        if (!index) throw std::runtime_error("Data/Index is missing");
        for (const auto& name : nlohmann::ordered_json::parse(*index))
            ConfigManager::LoadJsonData(engine::Resources::LoadText("Data/" + name.get<std::string>()).value());

        Contexts& contexts = Contexts::sharedInstance();
        MetaContext& meta = contexts.meta();
        for (ConfigEntity* config : ConfigManager::GetConfig(ConfigMatcher::CurrencyConfig())) {
            MetaEntity* currency = meta.CreateEntity();
            currency->AddUniqueId(config->uniqueId().id);
            currency->AddCurrency(config->currencyConfig().initialAmount + 1234.5);
            currency->isCurrencyRechargable(config->hasCurrencyRechargeConfig());
            if (config->hasCurrencyRechargeConfig())
                currency->AddCurrencyRecharge(12.5f, config->currencyRechargeConfig().duration);
        }
        auto products = std::make_shared<MetaSaveData::Products>();
        for (const char* id : {"pack_small", "pack_large", "no_ads"})
            (*products)[id] = {engine::Clock::UtcNow(), engine::Clock::UtcNow()};
        meta.CreateEntity()->AddPurchasedProducts(products);
        auto metrics = std::make_shared<PlayerMetricsData>();
        metrics->shopOpenIndex = 12;
        metrics->shopLastSelectedItem = "pack_small";
        metrics->totalGoldCollected = 98765.0;
        meta.CreateEntity()->AddPlayerMetrics(metrics);
        meta.CreateEntity()->AddPlayerLevel(17);
        meta.CreateEntity()->AddWave(42);
        meta.CreateEntity()->AddLevelStats(17, 42);
        meta.CreateEntity()->AddStage(3, 11);
        contexts.game().CreateEntity()->AddHeroStats(contexts.config().heroConfig().health,
                                                     contexts.config().heroConfig().hit);
        contexts.game().CreateEntity()->AddStatsUpgradeCounter(3, 1, 4);

        services = std::make_unique<startup_testing::TestServices>(harness.dataPath().string());
        harness.StepFrames(STARTUP_FRAMES);  // the services' initialisation
        database = std::dynamic_pointer_cast<DatabaseService>(AppServices::Persistence());
        if (!database) throw std::runtime_error("The store is not the database service");
        save = GameServices::Save();
        std::shared_ptr<ICorePersistenceService> core = AppServices::CorePersistenceService();
        core->Set("user_id_key", std::string("0123456789abcdef0123456789abcdef"));
        core->Set("install_date", engine::Clock::Now());
        core->Set("is_accepted", true);
        core->Set("is_music_enabled", true);
        core->Set("is_effects_enabled", true);
        core->Set("is_notifications_enabled", true);
        core->Set("event_index", 314);
        core->Set("session_index", 9);
        core->Set("session_time", 61.5f);
        core->Set("total_duration", 3600.25f);
        core->Set("session_save", engine::Clock::Now());
        save->SetGameLaunched(true);
    }
    ~LaunchedGame() {
        save.reset();
        database.reset();
        services.reset();
        Contexts::sharedInstance(nullptr);
    }

    static constexpr int STARTUP_FRAMES = 10;

    // The rows a full save leaves: key, text and date.
    std::vector<std::tuple<std::string, std::string, std::string>> Rows() {
        save->SaveAll();
        std::vector<std::tuple<std::string, std::string, std::string>> rows;
        for (const char* key : {"core_persistence", "meta_data", "hero_data"})
            rows.emplace_back(key, database->GetJson(key).value(), engine::Clock::Now().ToString());
        return rows;
    }
};

void BM_SaveAll(benchmark::State& state) {
    LaunchedGame game;
    std::size_t bytes = 0;
    for (const auto& row : game.Rows()) bytes += std::get<1>(row).size();
    for (auto _ : state) game.save->SaveAll();
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SaveAll)->Unit(benchmark::kMicrosecond)->UseRealTime();

void Check(int code, sqlite3* db) {
    if (code != SQLITE_OK && code != SQLITE_DONE && code != SQLITE_ROW) throw std::runtime_error(sqlite3_errmsg(db));
}

// Baseline: the same three rows in the same table, one prepared statement, one transaction.
// Argument 0: SQLite's default journal; 1: the write-ahead log with a full sync.
void BM_RawSqliteSameRows(benchmark::State& state) {
    const auto rows = LaunchedGame().Rows();
    TempFolder folder;
    sqlite3* db = nullptr;
    Check(sqlite3_open((folder.path() / "gameDB").string().c_str(), &db), db);
    if (state.range(0) == 1) {
        Check(sqlite3_exec(db, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr), db);
        Check(sqlite3_exec(db, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr), db);
    }
    Check(
        sqlite3_exec(
            db,
            R"(CREATE TABLE IF NOT EXISTS "DatabaseItem" ("Key" varchar primary key not null, "Data" varchar, "Date" datetime))",
            nullptr, nullptr, nullptr),
        db);
    sqlite3_stmt* insert = nullptr;
    Check(sqlite3_prepare_v2(db, R"(INSERT OR REPLACE INTO "DatabaseItem" ("Key", "Data", "Date") VALUES (?, ?, ?))",
                             -1, &insert, nullptr),
          db);
    for (auto _ : state) {
        Check(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), db);
        for (const auto& [key, text, date] : rows) {
            sqlite3_bind_text(insert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            sqlite3_bind_text(insert, 2, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
            sqlite3_bind_text(insert, 3, date.data(), static_cast<int>(date.size()), SQLITE_STATIC);
            Check(sqlite3_step(insert), db);
            sqlite3_reset(insert);
        }
        Check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db);
    }
    sqlite3_finalize(insert);
    sqlite3_close(db);
}
BENCHMARK(BM_RawSqliteSameRows)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
