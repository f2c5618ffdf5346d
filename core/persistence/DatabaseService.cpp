#include "core/persistence/DatabaseService.h"

#include <fmt/format.h>

#include "core/logging/Dbg.h"
#include "platform/engine/Application.h"
#include "platform/engine/Clock.h"

namespace {

std::string DatabasePath(const std::string& folder) {
    return fmt::format("{0}/{1}", folder, DatabaseService::DATABASE_NAME);
}

// The Date column holds local time as "yyyy-MM-dd HH:mm:ss".
std::string DateText(engine::DateTime date) { return date.ToString(); }

}  // namespace

DatabaseService::DatabaseService() : DatabaseService(engine::Application::persistentDataPath()) {}

DatabaseService::DatabaseService(const std::string& folder) : connection(DatabasePath(folder)) {
    CreateTable();
    LoadRows();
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
            Dbg::LogWarning<DatabaseService>(fmt::format("Stored record \"{}\" has an unreadable Date \"{}\"", key, dateText.value_or("NULL")));
        Dbg::Log<DatabaseService>("registered =>" + key + " " + data.value_or(std::string()));
        dbDict[key] = DatabaseItem(key, std::move(data), date);
    }
}

void DatabaseService::OnInit() {
    Status = ServiceStatus::INITIALIZED;
    Dbg::Log<DatabaseService>("Initialization of Persistence Service");
}

void DatabaseService::OnDestroy() { Status = ServiceStatus::DESTROYED; }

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
    auto insert = connection.Prepare(
        R"(INSERT OR REPLACE INTO "DatabaseItem" ("Key", "Data", "Date") VALUES (?, ?, ?))");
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
    const std::string corruptKey = key + "_corrupt";
    Dbg::LogError<DatabaseService>(fmt::format("Stored record \"{}\" cannot be read ({}); its text is kept as \"{}\" and the defaults are used",
                              key, error, corruptKey));
    DatabaseItem copy(corruptKey, text, engine::Clock::Now());
    try {
        auto insert = connection.Prepare(
            R"(INSERT OR REPLACE INTO "DatabaseItem" ("Key", "Data", "Date") VALUES (?, ?, ?))");
        WriteRow(insert, copy);
    } catch (const sqlite::SqliteException& failure) {
        Dbg::LogError<DatabaseService>(fmt::format("Could not write \"{}\": {}", corruptKey, failure.what()));
    }
    dbDict[corruptKey] = std::move(copy);
}
