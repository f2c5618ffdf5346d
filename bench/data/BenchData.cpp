// Benchmarks of the data path: merging the shipped configuration data, and a generated data file
// at two sizes, into a fresh config context against parsing the same bytes with nlohmann alone;
// a "WeightedRandom" call over many keys; one flush of the saved records through the database
// store against the same rows written with raw sqlite3 calls (one prepared statement, one
// transaction); opening a store of many rows. Byte rates are of the data files' text; flushes
// are items; the sized runs count records, keys or rows as items, so equal rates mean linear.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/config/ConfigManager.h"
#include "core/persistence/DatabaseService.h"
#include "core/persistence/PersistenceService.h"
#include "core/script/OrvelScript.h"
#include "core/serialization/EntitySerializationExtensions.h"
#include "startup/StartupScriptFunctions.h"
#include "ecs/events/Contexts.h"
#include "ecs/gen/ConfigApi.gen.h"
#include "ecs/gen/GameApi.gen.h"
#include "ecs/gen/MetaApi.gen.h"
#include "platform/engine/Application.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Resources.h"
#include "platform/engine/testing/TempFolder.h"
#include "platform/json/Json.h"

namespace {

using engine::testing::TempFolder;

namespace fs = std::filesystem;
using Ext = EntitySerializationExtensions;

// The shipped data files in index order, read once; start-up's script functions registered.
struct ShippedData {
    std::vector<std::string> texts;
    std::size_t bytes = 0;

    ShippedData() {
        engine::Log::SetEcho(false);
        RegisterStartupScriptFunctions();
        const auto index = engine::Resources::LoadText("Data/Index");
        if (!index) throw std::runtime_error("Data/Index is missing");
        for (const auto& name : nlohmann::ordered_json::parse(*index)) {
            auto text = engine::Resources::LoadText("Data/" + name.get<std::string>());
            if (!text) throw std::runtime_error("a data file is missing");
            bytes += text->size();
            texts.push_back(std::move(*text));
        }
    }
};

const ShippedData& Data() {
    static const ShippedData data;
    return data;
}

void BM_LoadShippedDataIntoConfig(benchmark::State& state) {
    const ShippedData& data = Data();
    std::size_t records = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Contexts::sharedInstance(std::make_unique<Contexts>());
        state.ResumeTiming();
        for (const std::string& text : data.texts) ConfigManager::LoadJsonData(text);
        records = static_cast<std::size_t>(Contexts::sharedInstance().config().count());
    }
    Contexts::sharedInstance(nullptr);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * data.bytes));
    state.counters["records"] = static_cast<double>(records);
}
BENCHMARK(BM_LoadShippedDataIntoConfig)->Unit(benchmark::kMicrosecond);

// Baseline: only the JSON parse of the same bytes.
void BM_ParseShippedDataWithNlohmann(benchmark::State& state) {
    const ShippedData& data = Data();
    for (auto _ : state) {
        for (const std::string& text : data.texts) {
            auto document = nlohmann::ordered_json::parse(text);
            benchmark::DoNotOptimize(document);
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * data.bytes));
}
BENCHMARK(BM_ParseShippedDataWithNlohmann)->Unit(benchmark::kMicrosecond);

// --- large generated data --------------------------------------------------------------------

// A data file of `count` records of four components each (a name, tags, a price table and a
// script call), as a large content drop would ship them.
std::string GeneratedRecords(std::size_t count) {
    std::string text = "{";
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0) text += ',';
        const std::string id = std::to_string(i);
        text +=
            "\"product_" + id + "\":{\"Info\":{\"name\":\"Product " + id + "\",\"description\":\"\",\"image\":\"\"},";
        text += "\"Tag\":{\"tags\":\"shop,daily\"},";
        text += "\"CurrencyShopProductConfig\":{\"cost\":[\"1:" + id + "+gold\"]},";
        text +=
            "\"ShopProductConfig\":{\"purchaseAmount\":1,\"content\":\"#AddCurrency(\\\"currency\\\":\\\"gold\\\","
            "\\\"amount\\\":5)\",\"trigger\":\"\"}}";
    }
    text += "}";
    return text;
}

const std::string& GeneratedText(std::size_t count) {
    static std::map<std::size_t, std::string> texts;
    auto& text = texts[count];
    if (text.empty()) text = GeneratedRecords(count);
    return text;
}

void BM_LoadGeneratedRecordsIntoConfig(benchmark::State& state) {
    Data();  // start-up's script functions
    const std::string& text = GeneratedText(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        Contexts::sharedInstance(std::make_unique<Contexts>());
        state.ResumeTiming();
        ConfigManager::LoadJsonData(text);
        state.PauseTiming();
        Contexts::sharedInstance(nullptr);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LoadGeneratedRecordsIntoConfig)->Arg(25000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Baseline: only the JSON parse of the same bytes, into nlohmann's sorted tree (its ordered tree's
// own reader searches each object's members by name, which grows with the square of the count).
void BM_ParseGeneratedRecordsWithNlohmann(benchmark::State& state) {
    const std::string& text = GeneratedText(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        auto document = nlohmann::json::parse(text);
        benchmark::DoNotOptimize(document);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ParseGeneratedRecordsWithNlohmann)->Arg(25000)->Arg(100000)->Unit(benchmark::kMillisecond);

// One "WeightedRandom" call over many keys: parsed, then drawn once.
void BM_WeightedRandomOverManyKeys(benchmark::State& state) {
    Data();
    std::string text = "#WeightedRandom(\"elements\":{";
    for (int64_t i = 0; i < state.range(0); ++i) text += (i > 0 ? ",\"k" : "\"k") + std::to_string(i) + "\":1.0";
    text += "})";
    for (auto _ : state) {
        auto function = OrvelScript::ParseFunction(text);
        benchmark::DoNotOptimize(function->Execute(nullptr));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_WeightedRandomOverManyKeys)->Arg(20000)->Arg(80000)->Unit(benchmark::kMillisecond);

// --- saved records ---------------------------------------------------------------------------

// The records a full save writes, built from the shipped configuration as a first launch would
// hold them: every configured currency with its balance (and recharge), level statistics, the
// hero's stats and counters, and the core settings record.
std::vector<std::pair<std::string, std::string>> SavedRecords() {
    const ShippedData& data = Data();
    Contexts::sharedInstance(std::make_unique<Contexts>());
    Contexts& contexts = Contexts::sharedInstance();
    for (const std::string& text : data.texts) ConfigManager::LoadJsonData(text);
    for (ConfigEntity* config : ConfigManager::GetConfig(ConfigMatcher::CurrencyConfig())) {
        MetaEntity* currency = contexts.meta().CreateEntity();
        currency->AddUniqueId(config->uniqueId().id);
        currency->AddCurrency(config->currencyConfig().initialAmount);
        if (config->hasCurrencyRechargeConfig())
            currency->AddCurrencyRecharge(12.5f, config->currencyRechargeConfig().duration);
    }
    MetaEntity* levelStats = contexts.meta().CreateEntity();
    levelStats->AddLevelStats(7, 42);
    GameEntity* hero = contexts.game().CreateEntity();
    hero->AddHeroStats(contexts.config().heroConfig().health, contexts.config().heroConfig().hit);
    hero->AddStatsUpgradeCounter(3, 1, 4);

    json::Value meta = json::Value::object();
    meta["appVersion"] = "1.0";
    meta["date"] = json::ToJson(engine::Clock::UtcNow());
    meta["currencies"] = json::ToJson(
        Ext::ToComponentMapList(contexts.meta().GetGroup(MetaMatcher::Currency()),
                                Ext::TypesOf<CurrencyComponent, CurrencyRechargeComponent, UniqueIdComponent>()));
    meta["purchasedProducts"] = json::Value::object();
    meta["playerLevel"] = 7;
    meta["waveNumber"] = 42;
    meta["levelStats"] = Ext::ToComponentMap(*levelStats);
    json::Value heroData = json::Value::object();
    heroData["appVersion"] = "1.0";
    heroData["date"] = meta["date"];
    heroData["heroStats"] = Ext::ToComponentMap(*hero, Ext::TypesOf<HeroStatsComponent>());
    heroData["statUpgradeCounter"] = Ext::ToComponentMap(*hero, Ext::TypesOf<StatsUpgradeCounterComponent>());
    heroData["heroHealth"] = json::Double(96.5);
    json::Value core = json::Value::object();
    for (const char* key : {"sound", "music", "notification", "session_index", "install_date", "user_id", "consent"})
        core[key] = std::string("\"value of ") + key + "\"";
    Contexts::sharedInstance(nullptr);
    return {
        {"core_persistence", json::Dump(core)}, {"meta_data", json::Dump(meta)}, {"hero_data", json::Dump(heroData)}};
}

void BM_FlushThroughDatabaseService(benchmark::State& state) {
    const auto records = SavedRecords();
    TempFolder folder;
    DatabaseService database(folder.path().string());
    for (const auto& [key, text] : records) database.SetJson(key, text, false);
    for (auto _ : state) database.SetJson(records.back().first, records.back().second, true);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FlushThroughDatabaseService)->Unit(benchmark::kMicrosecond);

void Check(int code, sqlite3* db) {
    if (code != SQLITE_OK && code != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db));
}

// Baseline: the same rows and table, written with raw sqlite3 calls.
void BM_FlushWithRawSqlite(benchmark::State& state) {
    const auto records = SavedRecords();
    TempFolder folder;
    sqlite3* db = nullptr;
    Check(sqlite3_open((folder.path() / DatabaseService::DATABASE_NAME).string().c_str(), &db), db);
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
        const std::string date = engine::Clock::Now().ToString();
        Check(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), db);
        for (const auto& [key, text] : records) {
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
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FlushWithRawSqlite)->Unit(benchmark::kMicrosecond);

// Opening a store whose table already holds many rows (each read into memory at open).
void BM_OpenDatabaseWithManyRows(benchmark::State& state) {
    engine::Log::SetEcho(false);
    TempFolder folder;
    sqlite3* db = nullptr;
    Check(sqlite3_open((folder.path() / DatabaseService::DATABASE_NAME).string().c_str(), &db), db);
    Check(
        sqlite3_exec(
            db, R"(CREATE TABLE "DatabaseItem" ("Key" varchar primary key not null, "Data" varchar, "Date" datetime))",
            nullptr, nullptr, nullptr),
        db);
    sqlite3_stmt* insert = nullptr;
    Check(sqlite3_prepare_v2(
              db, R"(INSERT INTO "DatabaseItem" ("Key", "Data", "Date") VALUES (?, ?, '2026-01-02 03:04:05'))", -1,
              &insert, nullptr),
          db);
    Check(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), db);
    for (int64_t i = 0; i < state.range(0); ++i) {
        const std::string key = "record_" + std::to_string(i);
        sqlite3_bind_text(insert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 2, "{\"value\":1}", -1, SQLITE_STATIC);
        Check(sqlite3_step(insert), db);
        sqlite3_reset(insert);
    }
    Check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db);
    sqlite3_finalize(insert);
    sqlite3_close(db);
    for (auto _ : state) {
        DatabaseService database(folder.path().string());
        benchmark::DoNotOptimize(database.Has("record_0"));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_OpenDatabaseWithManyRows)->Arg(12500)->Arg(50000)->Unit(benchmark::kMillisecond);

// The lighter store: every record in the stored-preferences file, saved atomically.
void BM_FlushThroughPersistenceService(benchmark::State& state) {
    const auto records = SavedRecords();
    TempFolder folder;
    engine::Application::persistentDataPath(folder.path().string());
    engine::PlayerPrefs::Reload();
    PersistenceService prefs;
    for (const auto& [key, text] : records) prefs.SetJson(key, text, false);
    bool flip = false;
    for (auto _ : state) {
        flip = !flip;  // a changed value, so that the save writes
        prefs.SetJson("hero_data", records.back().second + (flip ? " " : ""), true);
    }
    engine::PlayerPrefs::Reload();
    engine::Application::persistentDataPath("");
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FlushThroughPersistenceService)->Unit(benchmark::kMicrosecond);

}  // namespace
