#include "core/persistence/DatabaseService.h"

#include <sqlite3.h>

#include <filesystem>
#include <system_error>

#include <fmt/format.h>

#include "core/logging/Dbg.h"
#include "core/persistence/CorruptCopy.h"
#include "platform/engine/Application.h"
#include "platform/engine/Clock.h"

namespace {

std::string DatabasePath(const std::string& folder) {
    return fmt::format("{0}/{1}", folder, DatabaseService::DATABASE_NAME);
}

// The Date column holds local time as "yyyy-MM-dd HH:mm:ss".
std::string DateText(engine::DateTime date) { return date.ToString(); }

// The files SQLite keeps beside a database; they belong to it and move with it.
constexpr const char* SIDE_FILES[] = {"-journal", "-wal", "-shm"};

bool AnyExists(const std::string& base) {
    std::error_code ec;
    if (std::filesystem::exists(base, ec)) return true;
    for (const char* side : SIDE_FILES)
        if (std::filesystem::exists(base + side, ec)) return true;
    return false;
}

// SQLite's check of an open file: none when it is sound, otherwise what is wrong. Other failures throw.
std::optional<std::string> Damage(sqlite::Database& db) {
    try {
        return db.QuickCheck();
    } catch (const sqlite::SqliteException& failure) {
        if (!failure.isDamage()) throw;
        return failure.what();
    }
}

// Renames the damaged file and its side files to "<path>.corrupt-<UTC time>" (with "-2", "-3", ...
// when that name is taken) and returns the new name. The side files go first, so that a journal of
// the damaged file is never left behind to be played into the new one. Throws when a rename fails.
std::string MoveAside(const std::string& path) {
    const engine::DateTime now = engine::Clock::UtcNow();
    const std::string base = fmt::format("{}.corrupt-{:04}{:02}{:02}T{:02}{:02}{:02}Z", path, now.Year(), now.Month(),
                                         now.Day(), now.Hour(), now.Minute(), now.Second());
    std::string target = base;
    for (int n = 2; AnyExists(target); ++n) target = fmt::format("{}-{}", base, n);

    auto move = [](const std::string& from, const std::string& to) {
        std::error_code ec;
        if (!std::filesystem::exists(from, ec)) return;
        std::filesystem::rename(from, to, ec);
        if (ec)
            throw sqlite::SqliteException(
                fmt::format("cannot move the damaged database file \"{}\" to \"{}\": {}", from, to, ec.message()),
                SQLITE_CANTOPEN);
    };
    for (const char* side : SIDE_FILES) move(path + side, target + side);
    move(path, target);
    return target;
}

}  // namespace

DatabaseService::DatabaseService() : DatabaseService(engine::Application::persistentDataPath()) {}

DatabaseService::DatabaseService(const std::string& folder) : connection(OpenChecked(DatabasePath(folder))) {
    UseWriteAheadLog();
    CreateTable();
    LoadRows();
}

void DatabaseService::UseWriteAheadLog() {
    {
        auto mode = connection.Prepare("PRAGMA journal_mode = WAL");
        const std::string result = mode.Step() ? mode.ColumnText(0) : std::string();
        if (result != "wal")
            Dbg::LogWarning<DatabaseService>(fmt::format(
                "The database \"{}\" keeps the journal mode \"{}\" (no write-ahead log); flushes stay durable",
                connection.path(), result));
    }
    connection.Execute("PRAGMA synchronous = FULL");
}

void DatabaseService::Checkpoint() {
    try {
        {
            auto checkpoint = connection.Prepare("PRAGMA wal_checkpoint(TRUNCATE)");
            if (checkpoint.Step() && checkpoint.ColumnInt64(0) != 0)
                Dbg::LogWarning<DatabaseService>(fmt::format(
                    "The database \"{}\" is in use elsewhere; its log was not fully checkpointed", connection.path()));
        }
        auto mode = connection.Prepare("PRAGMA journal_mode = DELETE");
        mode.Run();
    } catch (const sqlite::SqliteException& failure) {
        Dbg::LogWarning<DatabaseService>(
            fmt::format("The database \"{}\" could not be checkpointed: {}", connection.path(), failure.what()));
    }
}

sqlite::Database DatabaseService::OpenChecked(const std::string& path) {
    // A read-only look first, so that a damaged file is moved aside before SQLite writes to it or to
    // its side files. A hot journal (a flush cut short) cannot be played back read-only: the check is
    // then repeated after the read-write open has played it back.
    std::optional<std::string> problem;
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) {
        try {
            sqlite::Database look(path, sqlite::Database::Mode::ReadOnly);
            problem = Damage(look);
        } catch (const sqlite::SqliteException&) {
            problem = std::nullopt;  // a hot journal, a lock: left to the read-write open
        }
    }
    if (!problem) {
        sqlite::Database db(path);
        problem = Damage(db);
        if (!problem) return db;
    }
    // Every connection to the damaged file is closed here.
    std::string aside;
    try {
        aside = MoveAside(path);
    } catch (const sqlite::SqliteException& failure) {
        Dbg::LogError<DatabaseService>(fmt::format(
            "The database \"{}\" is damaged ({}) and could not be moved aside: {}", path, *problem, failure.what()));
        throw;
    }
    Dbg::LogError<DatabaseService>(
        fmt::format("The database \"{}\" is damaged ({}); it was moved to \"{}\" and a new empty database is used",
                    path, *problem, aside));
    return sqlite::Database(path);
}

void DatabaseService::CreateTable() {
    connection.Execute(
        R"(CREATE TABLE IF NOT EXISTS "DatabaseItem" ("Key" varchar primary key not null, "Data" varchar, "Date" datetime))");
}

void DatabaseService::LoadRows() {
    auto select = connection.Prepare(R"(SELECT "Key", "Data", "Date" FROM "DatabaseItem")");
    while (select.Step()) {
        std::string key = select.ColumnText(0);
        std::optional<std::string> data = select.ColumnOptionalText(1);
        std::optional<std::string> dateText = select.ColumnOptionalText(2);
        engine::DateTime date = engine::DateTime().WithKind(engine::DateTimeKind::Local);
        if (auto parsed = dateText ? engine::DateTime::TryParse(*dateText) : std::nullopt)
            date = parsed->WithKind(engine::DateTimeKind::Local);
        else
            Dbg::LogWarning<DatabaseService>(
                fmt::format("Stored record \"{}\" has an unreadable Date \"{}\"", key, dateText.value_or("NULL")));
        Dbg::Log<DatabaseService>("registered =>" + key + " " + data.value_or(std::string()));
        dbDict[key] = DatabaseItem(key, std::move(data), date);
    }
}

void DatabaseService::OnInit() {
    Status = ServiceStatus::INITIALIZED;
    Dbg::Log<DatabaseService>("Initialization of Persistence Service");
}

void DatabaseService::OnDestroy() {
    Checkpoint();
    Status = ServiceStatus::DESTROYED;
}

bool DatabaseService::Has(const std::string& key) { return dbDict.find(key) != dbDict.end(); }

std::optional<std::string> DatabaseService::GetJson(const std::string& key) {
    auto it = dbDict.find(key);
    if (it == dbDict.end()) return std::nullopt;
    return it->second.Data().value_or(std::string());
}

void DatabaseService::SetJson(const std::string& key, std::string text, bool flush) {
    dbDict[key] = DatabaseItem(key, std::move(text), engine::Clock::Now());
    if (flush) Flush();
}

void DatabaseService::WriteRow(sqlite::Statement& insert, const DatabaseItem& item) {
    insert.BindText(1, item.Key()).BindOptionalText(2, item.Data()).BindText(3, DateText(item.Date()));
    insert.Run();
    insert.Reset();
}

void DatabaseService::Flush() {
    sqlite::Transaction transaction(connection);
    auto insert =
        connection.Prepare(R"(INSERT OR REPLACE INTO "DatabaseItem" ("Key", "Data", "Date") VALUES (?, ?, ?))");
    for (const auto& [key, item] : dbDict) WriteRow(insert, item);
    transaction.Commit();
}

void DatabaseService::Remove(const std::string& key) {
    if (!Has(key)) return;
    dbDict.erase(key);
    auto remove = connection.Prepare(R"(DELETE FROM "DatabaseItem" WHERE "Key" = ?)");
    remove.BindText(1, key);
    remove.Run();
}

void DatabaseService::RemoveAll() {
    dbDict.clear();
    sqlite::Transaction transaction(connection);
    connection.Execute(R"(DROP TABLE IF EXISTS "DatabaseItem")");
    CreateTable();
    transaction.Commit();
}

void DatabaseService::OnUnreadable(const std::string& key, const std::string& text, const std::string& error) {
    const CorruptCopy copy = FindCorruptCopy(key, text, [this](const std::string& k) { return GetJson(k); });
    Dbg::LogError<DatabaseService>(
        fmt::format("Stored record \"{}\" cannot be read ({}); its text is {} as \"{}\" and the defaults are used", key,
                    error, copy.alreadyKept ? "already kept" : "kept", copy.key));
    if (copy.alreadyKept) return;
    DatabaseItem item(copy.key, text, engine::Clock::Now());
    try {
        auto insert =
            connection.Prepare(R"(INSERT OR REPLACE INTO "DatabaseItem" ("Key", "Data", "Date") VALUES (?, ?, ?))");
        WriteRow(insert, item);
    } catch (const sqlite::SqliteException& failure) {
        Dbg::LogError<DatabaseService>(fmt::format("Could not write \"{}\": {}", copy.key, failure.what()));
    }
    dbDict[copy.key] = std::move(item);
}
