#include "core/persistence/DatabaseService.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <thread>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/logging/Dbg.h"
#include "core/persistence/CorePersistenceService.h"
#include "platform/engine/Clock.h"
#include "platform/engine/testing/HeadlessEngine.h"
#include "platform/engine/testing/TempFolder.h"

namespace {

using engine::testing::TempFolder;

using engine::DateTime;
using engine::DateTimeKind;

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct Row {
    std::string key;
    std::optional<std::string> data;
    std::optional<std::string> date;
    bool operator==(const Row&) const = default;
};

struct SaveRecord {
    int level = 1;
    float timer = 0.0f;
    std::string name;
    DateTime date;
};
void ReadJson(const json::Value& j, SaveRecord& r) {
    json::Read(j, "level", r.level);
    json::Read(j, "timer", r.timer);
    json::Read(j, "name", r.name);
    json::Read(j, "date", r.date);
}
void WriteJson(json::Value& j, const SaveRecord& r) {
    json::Write(j, "level", r.level);
    json::Write(j, "timer", r.timer);
    json::Write(j, "name", r.name);
    json::Write(j, "date", r.date);
}

class DatabaseServiceTest : public ::testing::Test {
protected:
    TempFolder folder;
    // The clock at 2026-01-02 03:04:05 local time, one hour east of UTC.
    engine::testing::HeadlessEngine harness{
        {.utcNow = DateTime(2026, 1, 2, 2, 4, 5, DateTimeKind::Utc), .localOffset = engine::TimeSpan(1, 0, 0)}};
    engine::testing::LogCapture& log = harness.log();

    std::string dbPath() const { return folder.file("gameDB"); }

    // The table as another connection sees it, in key order.
    std::vector<Row> FileRows() {
        sqlite::Database db(dbPath(), sqlite::Database::Mode::ReadOnly);
        auto select = db.Prepare(R"(SELECT "Key", "Data", "Date" FROM "DatabaseItem" ORDER BY "Key")");
        std::vector<Row> rows;
        while (select.Step())
            rows.push_back({select.ColumnText(0), select.ColumnOptionalText(1), select.ColumnOptionalText(2)});
        return rows;
    }

    void InsertRaw(const std::string& key, const std::optional<std::string>& data, const std::string& date) {
        sqlite::Database db(dbPath());
        auto insert = db.Prepare(R"(INSERT OR REPLACE INTO "DatabaseItem" ("Key", "Data", "Date") VALUES (?, ?, ?))");
        insert.BindText(1, key).BindOptionalText(2, data).BindText(3, date);
        insert.Run();
    }
};

TEST_F(DatabaseServiceTest, FirstStartCreatesTheTableAndTheCoreRecordWaitsForAFlush) {
    Dbg::isLoggable = true;
    {
        DatabaseService db(folder.path().string());
        EXPECT_EQ(db.path(), folder.path().string() + "/gameDB");
        db.OnInit();
        EXPECT_EQ(db.GetStatus(), ServiceStatus::INITIALIZED);
        EXPECT_TRUE(log.Contains("[DatabaseService]Initialization of Persistence Service"));

        {
            sqlite::Database raw(dbPath());
            auto schema = raw.Prepare("SELECT group_concat(sql, ';') FROM sqlite_master");
            ASSERT_TRUE(schema.Step());
            EXPECT_EQ(
                schema.ColumnText(0),
                R"(CREATE TABLE "DatabaseItem" ("Key" varchar primary key not null, "Data" varchar, "Date" datetime))");
        }
        EXPECT_TRUE(FileRows().empty());

        CorePersistenceService core(db);
        EXPECT_TRUE(db.Has("core_persistence"));
        EXPECT_EQ(db.GetJson("core_persistence"), "{}");
        EXPECT_TRUE(FileRows().empty());

        db.Set("hero_data", 5, true);
        EXPECT_EQ(FileRows(), (std::vector<Row>{{"core_persistence", "{}", "2026-01-02 03:04:05"},
                                                {"hero_data", "5", "2026-01-02 03:04:05"}}));
        db.OnDestroy();
        EXPECT_EQ(db.GetStatus(), ServiceStatus::DESTROYED);
    }
    DatabaseService reopened(folder.path().string());
    EXPECT_TRUE(log.Contains("[DatabaseService]registered =>hero_data 5"));
    Dbg::isLoggable = false;
}

TEST_F(DatabaseServiceTest, RecordsRoundTripAndOnlyFlushedWritesReachTheFile) {
    const DateTime saved(DateTime(2025, 6, 7, 8, 9, 10).Ticks() + 1234567, DateTimeKind::Utc);
    {
        DatabaseService db(folder.path().string());
        db.Set("record", SaveRecord{4, 0.1f, "hero", saved}, false);
        db.Set("map", std::map<std::string, int>{{"a", 1}}, false);
        db.Set("flag", true, true);
        db.Set("unflushed", 9, false);
        EXPECT_EQ(db.Get("unflushed", 0), 9);
        EXPECT_EQ(db.GetJson("record"),
                  R"({"level":4,"timer":0.1,"name":"hero","date":"2025-06-07T08:09:10.1234567Z"})");
    }
    engine::Clock::SetFixed(DateTime(2026, 2, 3, 4, 5, 6, DateTimeKind::Local));
    DatabaseService db(folder.path().string());
    EXPECT_FALSE(db.Has("unflushed"));
    auto record = db.Get("record", SaveRecord{});
    EXPECT_EQ(record.level, 4);
    EXPECT_EQ(record.timer, 0.1f);
    EXPECT_EQ(record.name, "hero");
    EXPECT_EQ(record.date.Ticks(), saved.Ticks());
    EXPECT_EQ(record.date.Kind(), DateTimeKind::Utc);
    EXPECT_EQ((db.Get("map", std::map<std::string, int>{})), (std::map<std::string, int>{{"a", 1}}));
    EXPECT_TRUE(db.Get("flag", false));

    // A row read from the file keeps its Date until its record is set again.
    db.Set("flag", false, true);
    auto rows = FileRows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], (Row{"flag", "false", "2026-02-03 04:05:06"}));
    EXPECT_EQ(rows[1].date, "2026-01-02 03:04:05");
    EXPECT_EQ(rows[2].date, "2026-01-02 03:04:05");
}

TEST_F(DatabaseServiceTest, AbsentAndNullRecords) {
    { DatabaseService create(folder.path().string()); }
    InsertRaw("null_data", std::nullopt, "2026-01-01 00:00:00");
    DatabaseService db(folder.path().string());

    EXPECT_EQ(db.Get("missing", 7), 7);
    EXPECT_FALSE(db.Has("missing"));
    EXPECT_EQ(db.Get("missing", "text"), "text");

    EXPECT_TRUE(db.Has("null_data"));
    EXPECT_EQ(db.Get("null_data", 7), 0);  // a NULL text reads as the type's default
    EXPECT_EQ(db.Get("null_data", std::make_shared<SaveRecord>()), nullptr);
    db.Set("other", 1, true);
    EXPECT_EQ(FileRows()[0], (Row{"null_data", std::nullopt, "2026-01-01 00:00:00"}));
}

TEST_F(DatabaseServiceTest, AFailedFlushLeavesThePreviousRowsWhole) {
    DatabaseService db(folder.path().string());
    db.Set("a", 1, false);
    db.Set("b", 1, false);
    db.Set("c", 1, true);
    {
        sqlite::Database raw(dbPath());
        raw.Execute(R"(CREATE TRIGGER fail_b BEFORE INSERT ON "DatabaseItem" WHEN NEW."Key" = 'b'
                       BEGIN SELECT RAISE(ABORT, 'injected failure'); END)");
    }
    engine::Clock::SetFixed(DateTime(2026, 5, 5, 5, 5, 5, DateTimeKind::Local));
    db.Set("a", 2, false);
    db.Set("c", 2, false);
    EXPECT_THROW(db.Set("b", 2, true), sqlite::SqliteException);
    const std::vector<Row> old{
        {"a", "1", "2026-01-02 03:04:05"}, {"b", "1", "2026-01-02 03:04:05"}, {"c", "1", "2026-01-02 03:04:05"}};
    EXPECT_EQ(FileRows(), old);
    EXPECT_EQ(db.Get("a", 0), 2);  // memory keeps the new values for the next flush

    {
        sqlite::Database raw(dbPath());
        raw.Execute("DROP TRIGGER fail_b");
    }
    db.Set("d", 2, true);
    for (const auto& row : FileRows()) EXPECT_EQ(row.data, "2") << row.key;
}

TEST_F(DatabaseServiceTest, HostileKeysAndTextsAreStoredVerbatim) {
    const std::string hostile = "'; DROP TABLE DatabaseItem; --";
    const std::string text = "it's \"quoted\" -- ; DROP TABLE DatabaseItem";
    {
        DatabaseService db(folder.path().string());
        db.Set(hostile, text, false);
        db.Set("plain", 1, true);
    }
    DatabaseService db(folder.path().string());
    EXPECT_EQ(db.Get(hostile, std::string()), text);
    db.Remove(hostile);
    db.Remove("never stored");
    EXPECT_FALSE(db.Has(hostile));
    EXPECT_EQ(FileRows(), (std::vector<Row>{{"plain", "1", "2026-01-02 03:04:05"}}));
}

TEST_F(DatabaseServiceTest, AnUnreadableCoreRecordIsSetAsideAndDefaultsAreUsed) {
    const char* corrupt[] = {"{\"is_accepted\":\"tr", R"({"is_accepted":true})", "[1,2]"};
    for (const char* text : corrupt) {
        SCOPED_TRACE(text);
        std::filesystem::remove(dbPath());
        { DatabaseService create(folder.path().string()); }
        InsertRaw("core_persistence", text, "2025-12-31 23:59:59");
        log.Clear();

        DatabaseService db(folder.path().string());
        CorePersistenceService core(db);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "\"core_persistence\""));
        EXPECT_FALSE(core.Get("is_accepted", false));
        EXPECT_EQ(db.GetJson("core_persistence_corrupt"), text);

        // The copy is in the file at once, in the table's format; the original row waits for a flush.
        auto rows = FileRows();
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(rows[0], (Row{"core_persistence", text, "2025-12-31 23:59:59"}));
        EXPECT_EQ(rows[1], (Row{"core_persistence_corrupt", text, "2026-01-02 03:04:05"}));
        core.Save(true);
        EXPECT_EQ(FileRows()[0].data, R"({"is_accepted":"false"})");
        EXPECT_EQ(FileRows()[1].data, text);
    }
}

// Each launch that finds the record unreadable in a new way keeps its text beside the earlier ones;
// the same text read again (a later launch, a second Get) adds no copy.
TEST_F(DatabaseServiceTest, EveryUnreadableCopyOfARecordIsKept) {
    const char* texts[] = {"[1]", "{\"is_accepted\":tr", "[1]", "[2]"};
    for (const char* text : texts) {
        { DatabaseService create(folder.path().string()); }
        InsertRaw("core_persistence", text, "2025-12-31 23:59:59");
        DatabaseService db(folder.path().string());
        EXPECT_EQ(db.Get("core_persistence", 0), 0);
        CorePersistenceService core(db);  // reads it again in the same launch
        core.Save(true);
    }
    auto rows = FileRows();
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[1], (Row{"core_persistence_corrupt", "[1]", "2026-01-02 03:04:05"}));
    EXPECT_EQ(rows[2], (Row{"core_persistence_corrupt_2", "{\"is_accepted\":tr", "2026-01-02 03:04:05"}));
    EXPECT_EQ(rows[3], (Row{"core_persistence_corrupt_3", "[2]", "2026-01-02 03:04:05"}));

    // The values of the core record are kept the same way.
    DatabaseService db(folder.path().string());
    CorePersistenceService core(db);
    for (const char* held : {"\"x\"", "\"y\"", "\"x\""}) {
        core.SetJson("session_index", held);
        EXPECT_EQ(core.Get("session_index", 1), 1);
    }
    EXPECT_EQ(core.GetJson("session_index_corrupt"), "\"x\"");
    EXPECT_EQ(core.GetJson("session_index_corrupt_2"), "\"y\"");
    EXPECT_FALSE(core.GetJson("session_index_corrupt_3"));
}

TEST_F(DatabaseServiceTest, RemoveAllEmptiesTheTableAndLeavesTheCoreDictionary) {
    DatabaseService db(folder.path().string());
    CorePersistenceService core(db);
    core.Set("is_accepted", true);
    core.Save(false);
    db.Set("meta_data", 1, true);
    ASSERT_EQ(FileRows().size(), 2u);

    db.RemoveAll();
    EXPECT_FALSE(db.Has("meta_data"));
    EXPECT_FALSE(db.Has("core_persistence"));
    EXPECT_TRUE(FileRows().empty());
    EXPECT_TRUE(core.Has("is_accepted"));
    EXPECT_TRUE(core.Get("is_accepted", false));
}

TEST_F(DatabaseServiceTest, CoreValuesAreJsonTextsInsideOneRecord) {
    DatabaseService db(folder.path().string());
    db.Set("meta_data", 1, false);
    CorePersistenceService core(db);

    EXPECT_EQ(core.Get("session_index", 7), 7);  // a missing key stores the initial value
    core.Set("is_accepted", true);
    core.Set("session_time", 1.5f);
    core.Set("user_id_key", std::string("ab\"c"));
    core.Set("install_date", DateTime(2026, 1, 2, 3, 4, 5, DateTimeKind::Local));
    core.Set("crm_test_persistency", std::map<std::string, std::map<std::string, int>>{{"t", {{"v", 1}}}});
    core.Set("gone", 1);
    core.Remove("gone");
    core.Save(true);

    auto rows = FileRows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].data,
              R"({"session_index":"7","is_accepted":"true","session_time":"1.5","user_id_key":"\"ab\\\"c\"",)"
              R"("install_date":"\"2026-01-02T03:04:05.0000000+01:00\"","crm_test_persistency":"{\"t\":{\"v\":1}}"})");

    CorePersistenceService reloaded(db);
    EXPECT_EQ(reloaded.Get("user_id_key", ""), "ab\"c");
    EXPECT_EQ(reloaded.Get("session_time", 0.0f), 1.5f);
    auto date = reloaded.Get("install_date", DateTime());
    EXPECT_EQ(date, DateTime(2026, 1, 2, 3, 4, 5));
    EXPECT_EQ(date.Kind(), DateTimeKind::Local);

    // Has falls through to the store; Get does not.
    EXPECT_TRUE(reloaded.Has("meta_data"));
    EXPECT_EQ(reloaded.Get("meta_data", 3), 3);
    EXPECT_FALSE(reloaded.Has("gone"));

    // A held value that does not read as its type gives the initial value and is set aside.
    log.Clear();
    reloaded.Set("event_index", std::string("x"));
    EXPECT_EQ(reloaded.Get("event_index", 1), 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "\"event_index\""));
    EXPECT_EQ(reloaded.GetJson("event_index"), "1");
    EXPECT_EQ(reloaded.GetJson("event_index_corrupt"), "\"x\"");
}

// Damage a flushed multi-page database in the ways a crash or a failing disk does: construction
// logs the file, moves it (and its side files) aside byte for byte, and starts empty.
TEST_F(DatabaseServiceTest, ADamagedFileIsMovedAsideAndANewDatabaseIsUsed) {
    auto truncate = [](std::fstream& file, const std::string& path) {
        file.close();
        std::filesystem::resize_file(path, 4096);
    };
    auto header = [](std::fstream& file, const std::string&) { file.write("not a database!!", 16); };
    auto interior = [](std::fstream& file, const std::string& path) {
        const auto pages = std::filesystem::file_size(path) / 4096;
        file.seekp(static_cast<std::streamoff>(pages / 2 * 4096));
        file.write(std::string(4096, '\xA5').data(), 4096);
    };
    const std::pair<const char*, std::function<void(std::fstream&, const std::string&)>> damages[] = {
        {"truncated", truncate}, {"header", header}, {"interior page", interior}};
    for (std::size_t round = 0; round < std::size(damages); ++round) {
        const auto& [name, damage] = damages[round];
        SCOPED_TRACE(name);
        {
            DatabaseService db(folder.path().string());
            for (int i = 0; i < 300; ++i) db.Set("record" + std::to_string(i), std::string(400, 'x'), false);
            db.Set("last", 1, true);
        }
        ASSERT_GT(std::filesystem::file_size(dbPath()), 30u * 4096);
        {
            std::fstream file(dbPath(), std::ios::in | std::ios::out | std::ios::binary);
            damage(file, dbPath());
        }
        std::ofstream(dbPath() + "-wal") << "wal bytes";
        std::ofstream(dbPath() + "-shm") << "shm bytes";
        const std::string damaged = ReadFile(dbPath());
        log.Clear();

        DatabaseService db(folder.path().string());
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, dbPath()));
        EXPECT_FALSE(db.Has("last"));
        // The fixed clock's time in UTC; a second damage in the same second gets its own name.
        const std::string aside =
            dbPath() + ".corrupt-20260102T020405Z" + (round == 0 ? "" : "-" + std::to_string(round + 1));
        EXPECT_EQ(ReadFile(aside), damaged);
        EXPECT_EQ(ReadFile(aside + "-wal"), "wal bytes");
        EXPECT_TRUE(std::filesystem::exists(aside + "-shm"));  // an index SQLite rebuilds from the log
        EXPECT_TRUE(FileRows().empty());

        // The new file works as on a first start.
        db.Set("fresh", 2, true);
        EXPECT_EQ(FileRows().size(), 1u);
    }
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    const std::string stamp = "gameDB.corrupt-20260102T020405Z";
    EXPECT_EQ(names,
              (std::vector<std::string>{"gameDB", stamp, stamp + "-2", stamp + "-2-shm", stamp + "-2-wal", stamp + "-3",
                                        stamp + "-3-shm", stamp + "-3-wal", stamp + "-shm", stamp + "-wal"}));
}

// A file SQLite opens but cannot use (an unknown format, a write version it may only read, a table of
// another shape, an index that disagrees with its table although the quick check passes) is moved
// aside like damage, and a new database is used.
TEST_F(DatabaseServiceTest, AFileThatCannotBeOpenedOrWrittenIsMovedAsideAndANewDatabaseIsUsed) {
    auto patch = [this](std::streamoff at, char byte) {
        std::fstream file(dbPath(), std::ios::in | std::ios::out | std::ios::binary);
        file.seekp(at);
        file.put(byte);
    };
    auto otherShape = [this] {
        std::filesystem::remove(dbPath());
        sqlite::Database raw(dbPath());
        raw.Execute(R"(CREATE TABLE "DatabaseItem" ("Key" varchar primary key not null, "Data" varchar,
                       "Date" datetime, "Owner" varchar not null))");
        raw.Execute(R"(INSERT INTO "DatabaseItem" VALUES ('last', '1', '2026-01-01 00:00:00', 'x'))");
    };
    auto staleIndex = [this] {
        std::int64_t root = 0;
        {
            sqlite::Database raw(dbPath(), sqlite::Database::Mode::ReadOnly);
            auto page = raw.Prepare("SELECT rootpage FROM sqlite_master WHERE name = 'sqlite_autoindex_DatabaseItem_1'");
            ASSERT_TRUE(page.Step());
            root = page.ColumnInt64(0);
        }
        std::string bytes = ReadFile(dbPath());
        const std::size_t begin = static_cast<std::size_t>(root - 1) * 4096;
        const std::size_t at = bytes.find("last", begin);
        ASSERT_LT(at, begin + 4096);
        bytes[at + 3] = 'z';  // the index names "lasz"; the table still holds "last"
        std::ofstream(dbPath(), std::ios::binary | std::ios::trunc) << bytes;
        sqlite::Database raw(dbPath(), sqlite::Database::Mode::ReadOnly);
        EXPECT_EQ(raw.QuickCheck(), std::nullopt);
    };
    struct Case {
        const char* name;
        std::function<void()> damage;
        bool keptAsItWas;  // SQLite refuses every change to it, so the moved file is the same bytes
    };
    const Case cases[] = {
        {"unsupported file format", [&] { patch(47, 9); }, true},
        {"readonly database", [&] { patch(18, 3); }, true},
        {"a table of another shape", otherShape, false},
        {"an index that quick_check passes", staleIndex, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(folder.path());
        std::filesystem::create_directories(folder.path());
        {
            DatabaseService db(folder.path().string());
            for (int i = 0; i < 10; ++i) db.Set("record" + std::to_string(i), i, false);
            db.Set("last", 1, true);
            db.OnDestroy();
        }
        c.damage();
        const std::string damaged = ReadFile(dbPath());
        log.Clear();

        std::optional<DatabaseService> db;
        ASSERT_NO_THROW(db.emplace(folder.path().string()));
        const std::string aside = dbPath() + ".corrupt-20260102T020405Z";
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "\"" + dbPath() + "\" cannot be used")) << c.name;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "moved to \"" + aside + "\""));
        EXPECT_FALSE(db->Has("last"));
        ASSERT_TRUE(std::filesystem::exists(aside));
        if (c.keptAsItWas) {
            EXPECT_EQ(ReadFile(aside), damaged);
        }
        db->Set("fresh", 2, true);
        EXPECT_EQ(FileRows(), (std::vector<Row>{{"fresh", "2", "2026-01-02 03:04:05"}}));
    }
}

// A folder where the database or one of its side files should be is not moved or changed: the
// store refuses to open, naming it.
TEST_F(DatabaseServiceTest, AFolderInTheWayIsNamedAndNothingIsMoved) {
    for (const char* name : {"gameDB", "gameDB-wal", "gameDB-shm"}) {
        SCOPED_TRACE(name);
        std::filesystem::remove_all(folder.path());
        std::filesystem::create_directories(folder.path());
        if (std::string(name) != "gameDB") {
            DatabaseService db(folder.path().string());
            db.Set("last", 1, true);
            db.OnDestroy();
        }
        const std::string before = ReadFile(dbPath());
        std::filesystem::create_directories(folder.path() / name);
        std::ofstream(folder.path() / name / "inside") << "kept";
        log.Clear();
        try {
            DatabaseService db(folder.path().string());
            ADD_FAILURE() << "opened";
        } catch (const sqlite::SqliteException& e) {
            EXPECT_NE(std::string(e.what()).find("\"" + folder.file(name) + "\" is not a file"), std::string::npos)
                << e.what();
        }
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, folder.file(name)));
        EXPECT_EQ(ReadFile(folder.file(name) + "/inside"), "kept");
        EXPECT_EQ(ReadFile(dbPath()), before);
        for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
            EXPECT_EQ(entry.path().filename().string().find("corrupt"), std::string::npos) << entry.path();
    }
}

// Another program in the middle of a write holds the file: it is not damage, so nothing is moved.
TEST_F(DatabaseServiceTest, AFileInUseElsewhereIsLeftAsItIs) {
    {
        DatabaseService db(folder.path().string());
        db.Set("last", 1, true);
    }
    sqlite::Database other(dbPath());
    other.Execute("BEGIN IMMEDIATE");
    log.Clear();
    try {
        DatabaseService db(folder.path().string());
        ADD_FAILURE() << "opened";
    } catch (const sqlite::SqliteException& e) {
        EXPECT_NE(std::string(e.what()).find("is in use by another program"), std::string::npos) << e.what();
    }
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "\"" + dbPath() + "\" is in use by another program"));
    other.Execute("ROLLBACK");
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        EXPECT_EQ(entry.path().filename().string().find("corrupt"), std::string::npos) << entry.path();
    DatabaseService db(folder.path().string());
    EXPECT_EQ(db.Get("last", 0), 1);
}

// When a new database cannot be written either, the fault is the disk (here a file-size limit
// stands in for a full disk): the old file goes back as it was and the store refuses to open.
TEST_F(DatabaseServiceTest, WhenANewDatabaseFailsTooTheOldOneIsPutBack) {
    {
        DatabaseService db(folder.path().string());
        for (int i = 0; i < 40; ++i) db.Set("record" + std::to_string(i), std::string(200, 'x'), false);
        db.Set("last", 1, true);
        db.OnDestroy();
    }
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{2048, 2048};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        try {
            DatabaseService db(folder.path().string());
            ::_exit(0);
        } catch (const sqlite::SqliteException& e) {
            ::_exit(std::string(e.what()).find("nor can a new one there") != std::string::npos ? 10 : 11);
        } catch (...) {
            ::_exit(12);
        }
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 10);
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        EXPECT_EQ(entry.path().filename().string().find("corrupt"), std::string::npos) << entry.path();
    DatabaseService db(folder.path().string());
    EXPECT_EQ(db.Get("last", 0), 1);
    EXPECT_EQ(db.Get("record39", std::string()), std::string(200, 'x'));
}

// The newest saves live in the write-ahead log until the quit. A log SQLite does not apply (a damaged
// page, a damaged header) makes the start resume an older save: that is logged, and the log is kept.
TEST_F(DatabaseServiceTest, AWriteAheadLogThatIsNotAppliedIsLoggedAndKept) {
    const std::pair<const char*, std::streamoff> damages[] = {{"a page", 32 + 24 + 100}, {"the header", 24}};
    for (const auto& [name, at] : damages) {
        SCOPED_TRACE(name);
        {
            DatabaseService db(folder.path().string());
            db.Set("generation", 1, true);
        }  // the last connection's close puts the log into the file
        TempFolder crash;
        {
            DatabaseService writer(folder.path().string());
            writer.Set("generation", 2, true);
            for (const char* file : {"gameDB", "gameDB-wal", "gameDB-shm"})
                std::filesystem::copy_file(folder.file(file), crash.file(file));
        }
        {
            std::fstream wal(crash.file("gameDB-wal"), std::ios::in | std::ios::out | std::ios::binary);
            wal.seekg(at);
            const char byte = static_cast<char>(wal.get() ^ 0x5A);
            wal.seekp(at);
            wal.put(byte);
        }
        const std::string walBytes = ReadFile(crash.file("gameDB-wal"));
        log.Clear();
        DatabaseService db(crash.path().string());
        EXPECT_EQ(db.Get("generation", 0), 1);
        const std::string copy = crash.file("gameDB-wal.unapplied-20260102T020405Z");
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "\"" + crash.file("gameDB-wal") + "\""));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "kept as \"" + copy + "\""));
        EXPECT_EQ(ReadFile(copy), walBytes);
    }
}

// A flush cut short leaves frames without a commit in the write-ahead log beside the file; SQLite
// drops them when it opens the file, which is not damage to move aside.
TEST_F(DatabaseServiceTest, AFlushCutShortIsRolledBackNotMovedAside) {
    {
        DatabaseService db(folder.path().string());
        db.Set("kept", 1, true);
    }
    TempFolder crash;
    {
        DatabaseService writer(folder.path().string());  // the file in its running mode
        sqlite::Database raw(dbPath());
        raw.Execute("PRAGMA cache_size = 2");  // spill changed pages into the log before the commit
        raw.Execute("BEGIN");
        auto insert = raw.Prepare(R"(INSERT INTO "DatabaseItem" ("Key", "Data", "Date") VALUES (?, ?, '2026'))");
        for (int i = 0; i < 200; ++i) {
            insert.BindText(1, "lost" + std::to_string(i)).BindText(2, std::string(400, 'y'));
            insert.Run();
            insert.Reset();
        }
        // The files as a kill at this moment leaves them.
        ASSERT_GT(std::filesystem::file_size(dbPath() + "-wal"), 40u * 1024);
        for (const char* name : {"gameDB", "gameDB-wal", "gameDB-shm"})
            std::filesystem::copy_file(folder.file(name), crash.file(name));
    }
    log.Clear();
    DatabaseService db(crash.path().string());
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "damaged"));
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "write-ahead log"));
    EXPECT_EQ(db.Get("kept", 0), 1);
    EXPECT_FALSE(db.Has("lost0"));
    for (const auto& entry : std::filesystem::directory_iterator(crash.path()))
        EXPECT_EQ(entry.path().filename().string().find("corrupt"), std::string::npos) << entry.path();
}

// While open, flushes go to the write-ahead log; the quit (OnDestroy) puts every record into
// "gameDB" itself, a plain SQLite file that a copy of it alone holds whole.
TEST_F(DatabaseServiceTest, TheQuitCheckpointsTheLogIntoTheFile) {
    auto journalMode = [](const std::string& path) {
        sqlite::Database raw(path, sqlite::Database::Mode::ReadOnly);
        auto mode = raw.Prepare("PRAGMA journal_mode");
        return mode.Step() ? mode.ColumnText(0) : std::string();
    };
    // What a reader that gets only "gameDB" (no side files) finds of a record.
    auto aloneHolds = [this](const std::string& key) {
        TempFolder copy;
        std::filesystem::copy_file(dbPath(), copy.file("gameDB"));
        sqlite::Database raw(copy.file("gameDB"), sqlite::Database::Mode::ReadOnly);
        auto table = raw.Prepare("SELECT count(*) FROM sqlite_master WHERE name = 'DatabaseItem'");
        if (!table.Step() || table.ColumnInt64(0) == 0) return std::optional<std::string>();
        auto select = raw.Prepare(R"(SELECT "Data" FROM "DatabaseItem" WHERE "Key" = ?)");
        select.BindText(1, key);
        return select.Step() ? select.ColumnOptionalText(0) : std::optional<std::string>();
    };

    DatabaseService db(folder.path().string());
    db.Set("meta_data", 1, true);
    EXPECT_EQ(journalMode(dbPath()), "wal");
    EXPECT_FALSE(aloneHolds("meta_data"));  // still in "gameDB-wal"

    db.OnDestroy();
    EXPECT_EQ(journalMode(dbPath()), "delete");
    EXPECT_EQ(aloneHolds("meta_data"), "1");
    EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, "checkpoint"));

    // A write after the quit still lands, and the next open runs with the log again.
    db.Set("meta_data", 2, true);
    EXPECT_EQ(aloneHolds("meta_data"), "2");
    DatabaseService reopened(folder.path().string());
    EXPECT_EQ(journalMode(dbPath()), "wal");
    EXPECT_EQ(reopened.Get("meta_data", 0), 2);
}

// A writer killed (SIGKILL) at any moment, also in the middle of a flush: the file opens without
// damage and holds, whole, at least the last flush that had returned before the kill.
TEST_F(DatabaseServiceTest, AWriterKilledMidFlushLeavesTheLastFinishedFlush) {
    constexpr int ROWS = 40;
    for (int delayMs : {0, 3, 25}) {
        SCOPED_TRACE(delayMs);
        std::filesystem::remove_all(folder.path());
        std::filesystem::create_directories(folder.path());
        int flushed[2];
        ASSERT_EQ(::pipe(flushed), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Every flush rewrites every row with its generation; each one that returns is reported.
            ::close(flushed[0]);
            try {
                DatabaseService db(folder.path().string());
                for (int generation = 1;; ++generation) {
                    for (int i = 0; i < ROWS; ++i)
                        db.Set("row" + std::to_string(i), std::to_string(generation) + std::string(500, 'x'), false);
                    db.Set("generation", generation, true);
                    if (::write(flushed[1], &generation, sizeof generation) != sizeof generation) ::_exit(3);
                }
            } catch (...) {
                ::_exit(2);
            }
        }
        ::close(flushed[1]);
        int generation = 0;
        ASSERT_EQ(::read(flushed[0], &generation, sizeof generation), static_cast<ssize_t>(sizeof generation));
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
        int reported = 0;
        while (::read(flushed[0], &reported, sizeof reported) == static_cast<ssize_t>(sizeof reported))
            generation = reported;
        ::close(flushed[0]);

        log.Clear();
        DatabaseService db(folder.path().string());
        EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "damaged"));
        EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "write-ahead log"));
        const int stored = db.Get("generation", 0);
        EXPECT_GE(stored, generation);  // a flush that returned was durable
        EXPECT_LE(stored, generation + 1);
        for (int i = 0; i < ROWS; ++i)
            EXPECT_EQ(db.Get("row" + std::to_string(i), std::string()), std::to_string(stored) + std::string(500, 'x'))
                << i;
        sqlite::Database raw(dbPath());
        EXPECT_EQ(raw.QuickCheck(), std::nullopt);
    }
}

// The load logs each record; a large one is logged in part, with its size, not whole.
TEST_F(DatabaseServiceTest, ALargeRecordIsLoggedInPartWithItsSize) {
    Dbg::isLoggable = true;
    {
        DatabaseService db(folder.path().string());
        db.Set("big", std::string(3'000'000, 'x'), false);
        db.Set("small", 5, true);
    }
    log.Clear();
    DatabaseService db(folder.path().string());
    EXPECT_EQ(db.GetJson("big")->size(), 3'000'002u);
    EXPECT_TRUE(log.Contains("registered =>small 5"));
    std::vector<std::string> bigLines;
    for (const auto& line : log.Texts(engine::LogLevel::Info))
        if (line.find("registered =>big ") != std::string::npos) bigLines.push_back(line);
    ASSERT_EQ(bigLines.size(), 1u);
    EXPECT_LT(bigLines[0].size(), 8192u);
    EXPECT_NE(bigLines[0].find("\"xxxx"), std::string::npos);
    EXPECT_NE(bigLines[0].find("(3000002 bytes)"), std::string::npos) << bigLines[0].substr(bigLines[0].size() - 80);
    Dbg::isLoggable = false;
}

TEST_F(DatabaseServiceTest, AnUnopenableFileThrows) {
    EXPECT_THROW(DatabaseService((folder.path() / "no" / "such" / "folder").string()), sqlite::SqliteException);
}

}  // namespace
