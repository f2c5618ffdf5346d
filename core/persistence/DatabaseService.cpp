#include "core/persistence/DatabaseService.h"

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "core/logging/Dbg.h"
#include "core/persistence/CorruptCopy.h"
#include "platform/engine/Application.h"
#include "platform/engine/Clock.h"
#include "platform/engine/LogExcerpt.h"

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

std::string UtcStamp() {
    const engine::DateTime now = engine::Clock::UtcNow();
    return fmt::format("{:04}{:02}{:02}T{:02}{:02}{:02}Z", now.Year(), now.Month(), now.Day(), now.Hour(),
                       now.Minute(), now.Second());
}

// A free name "<base>", "<base>-2", "<base>-3", ... (none of it nor its side files taken).
std::string FreeName(const std::string& base) {
    std::string target = base;
    for (int n = 2; AnyExists(target); ++n) target = fmt::format("{}-{}", base, n);
    return target;
}

bool IsBusy(const sqlite::SqliteException& failure) {
    const int primary = failure.code() & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// Renames the database file and its side files to "<path>.corrupt-<UTC time>" (with "-2", "-3", ...
// when that name is taken) and returns the new name. The side files go first, so that a journal of
// the old file is never left behind to be played into a new one. When a rename fails, what was
// moved is put back and SqliteException is thrown.
std::string MoveAside(const std::string& path) {
    const std::string target = FreeName(fmt::format("{}.corrupt-{}", path, UtcStamp()));
    std::vector<std::pair<std::string, std::string>> moved;
    auto move = [&moved](const std::string& from, const std::string& to) {
        std::error_code ec;
        if (!std::filesystem::exists(from, ec)) return;
        std::filesystem::rename(from, to, ec);
        if (!ec) {
            moved.emplace_back(from, to);
            return;
        }
        for (auto it = moved.rbegin(); it != moved.rend(); ++it) std::filesystem::rename(it->second, it->first, ec);
        throw sqlite::SqliteException(fmt::format("cannot move \"{}\" to \"{}\": {}", from, to, ec.message()),
                                      SQLITE_CANTOPEN);
    };
    for (const char* side : SIDE_FILES) move(path + side, target + side);
    move(path, target);
    return target;
}

// Puts the files moved to `aside` back under `path`, after dropping what a failed new start made.
void MoveBack(const std::string& path, const std::string& aside) {
    std::error_code ec;
    std::filesystem::remove(path, ec);
    for (const char* side : SIDE_FILES) std::filesystem::remove(path + side, ec);
    if (std::filesystem::exists(aside, ec)) std::filesystem::rename(aside, path, ec);
    for (const char* side : SIDE_FILES)
        if (std::filesystem::exists(aside + side, ec)) std::filesystem::rename(aside + side, path + side, ec);
}

// What lies where the database or a side file should be and is not a file: a folder, say. Nothing
// of it is moved or changed.
std::optional<std::string> NotAFile(const std::string& path) {
    std::vector<std::string> names{path};
    for (const char* side : SIDE_FILES) names.push_back(path + side);
    for (const std::string& name : names) {
        std::error_code ec;
        const auto status = std::filesystem::status(name, ec);
        if (ec || status.type() == std::filesystem::file_type::not_found) continue;
        if (status.type() != std::filesystem::file_type::regular) return name;
    }
    return std::nullopt;
}

// The write-ahead log's own format: a 32-byte header, then frames of a 24-byte header and a page.
// Checksums run over 32-bit words in the byte order the magic number names, each frame's on from
// the one before. A frame belongs to the log while its salts are the header's and its checksum holds;
// SQLite applies the frames up to the last such frame that ends a transaction.
struct WalScan {
    bool validHeader = false;
    std::size_t frames = 0;  // complete frames in the file
    std::size_t applied = 0;  // frames SQLite applies
    bool commitRefused = false;  // a frame of this log that ends a transaction lies beyond them
};

std::uint32_t BigEndian32(const unsigned char* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | std::uint32_t{p[3]};
}

void WalChecksum(bool bigEndian, const unsigned char* data, std::size_t size, std::uint32_t& s1, std::uint32_t& s2) {
    for (std::size_t i = 0; i + 8 <= size; i += 8) {
        const std::uint32_t x0 = bigEndian ? BigEndian32(data + i)
                                           : (std::uint32_t{data[i]} | (std::uint32_t{data[i + 1]} << 8) |
                                              (std::uint32_t{data[i + 2]} << 16) | (std::uint32_t{data[i + 3]} << 24));
        const std::uint32_t x1 = bigEndian ? BigEndian32(data + i + 4)
                                           : (std::uint32_t{data[i + 4]} | (std::uint32_t{data[i + 5]} << 8) |
                                              (std::uint32_t{data[i + 6]} << 16) | (std::uint32_t{data[i + 7]} << 24));
        s1 += x0 + s2;
        s2 += x1 + s1;
    }
}

WalScan ScanWal(const std::string& bytes) {
    WalScan scan;
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    if (bytes.size() < 32) return scan;
    const std::uint32_t magic = BigEndian32(data);
    const std::uint32_t pageSize = BigEndian32(data + 8);
    if ((magic != 0x377f0682u && magic != 0x377f0683u) || pageSize < 512 || pageSize > 65536 ||
        (pageSize & (pageSize - 1)) != 0) {
        scan.frames = bytes.size() > 32 ? 1 : 0;  // something beyond a header that SQLite ignores
        return scan;
    }
    const bool bigEndian = (magic & 1u) != 0;
    const std::size_t frameSize = 24 + pageSize;
    scan.frames = (bytes.size() - 32) / frameSize;
    std::uint32_t s1 = 0, s2 = 0;
    WalChecksum(bigEndian, data, 24, s1, s2);
    scan.validHeader = s1 == BigEndian32(data + 24) && s2 == BigEndian32(data + 28);
    const std::uint32_t salt1 = BigEndian32(data + 16), salt2 = BigEndian32(data + 20);
    bool chain = scan.validHeader;
    for (std::size_t k = 0; k < scan.frames; ++k) {
        const unsigned char* frame = data + 32 + k * frameSize;
        const bool ours = BigEndian32(frame + 8) == salt1 && BigEndian32(frame + 12) == salt2;
        const bool commit = BigEndian32(frame + 4) != 0;
        if (chain) {
            WalChecksum(bigEndian, frame, 8, s1, s2);
            WalChecksum(bigEndian, frame + 24, pageSize, s1, s2);
            chain = ours && BigEndian32(frame) != 0 && s1 == BigEndian32(frame + 16) && s2 == BigEndian32(frame + 20);
            if (chain && commit) scan.applied = k + 1;
            if (chain) continue;
        }
        if (ours && commit) scan.commitRefused = true;
    }
    if (!scan.validHeader && scan.frames > 0) scan.commitRefused = true;
    return scan;
}

// A log that holds transactions SQLite will not apply (damage, not a flush cut short): logged, and
// copied beside the database before anything opens it.
void KeepUnappliedLog(const std::string& path) {
    const std::string wal = path + "-wal";
    std::error_code ec;
    if (!std::filesystem::is_regular_file(wal, ec) || std::filesystem::file_size(wal, ec) == 0) return;
    std::ifstream in(wal, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const WalScan scan = ScanWal(bytes);
    if (!scan.commitRefused) return;
    const std::string copy = FreeName(fmt::format("{}.unapplied-{}", wal, UtcStamp()));
    std::ofstream out(copy, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    const std::string what =
        scan.validHeader ? fmt::format("{} of its {} frames apply", scan.applied, scan.frames) : "its header is damaged";
    if (out)
        Dbg::LogError<DatabaseService>(fmt::format(
            "The write-ahead log \"{}\" holds saves that SQLite does not apply ({}); the newest saves may be "
            "lost, and the log is kept as \"{}\"",
            wal, what, copy));
    else
        Dbg::LogError<DatabaseService>(fmt::format(
            "The write-ahead log \"{}\" holds saves that SQLite does not apply ({}); it could not be copied to \"{}\"",
            wal, what, copy));
}

}  // namespace

DatabaseService::DatabaseService() : DatabaseService(engine::Application::persistentDataPath()) {}

DatabaseService::DatabaseService(const std::string& folder) : connection(OpenChecked(DatabasePath(folder))) {
    LoadRows();
}

void DatabaseService::UseWriteAheadLog(sqlite::Database& db) {
    {
        auto mode = db.Prepare("PRAGMA journal_mode = WAL");
        const std::string result = mode.Step() ? mode.ColumnText(0) : std::string();
        if (result != "wal")
            Dbg::LogWarning<DatabaseService>(fmt::format(
                "The database \"{}\" keeps the journal mode \"{}\" (no write-ahead log); flushes stay durable",
                db.path(), result));
    }
    db.Execute("PRAGMA synchronous = FULL");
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

sqlite::Database DatabaseService::OpenUsable(const std::string& path) {
    // A read-only look first, so that a damaged file is found before SQLite writes to it or to its
    // side files. A hot journal (a flush cut short) cannot be played back read-only: the check is
    // then left to the read-write open, which plays it back first.
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) {
        std::optional<std::string> problem;
        try {
            sqlite::Database look(path, sqlite::Database::Mode::ReadOnly);
            problem = look.IntegrityCheck();
        } catch (const sqlite::SqliteException& failure) {
            if (failure.isDamage()) problem = failure.what();
        }
        if (problem) throw sqlite::SqliteException(*problem, SQLITE_CORRUPT);
    }
    sqlite::Database db(path);
    UseWriteAheadLog(db);
    if (std::optional<std::string> problem = db.IntegrityCheck()) throw sqlite::SqliteException(*problem, SQLITE_CORRUPT);
    CreateTable(db);
    // The table's shape as the loads and flushes use it, and a first write that leaves no trace:
    // a row of a key no record has, written and deleted in one committed transaction.
    db.Prepare(R"(SELECT "Key", "Data", "Date" FROM "DatabaseItem")");
    std::string probe = "gameDB write check";
    for (int n = 2;; ++n) {
        auto exists = db.Prepare(R"(SELECT count(*) FROM "DatabaseItem" WHERE "Key" = ?)");
        exists.BindText(1, probe);
        if (!exists.Step() || exists.ColumnInt64(0) == 0) break;
        probe = fmt::format("gameDB write check {}", n);
    }
    sqlite::Transaction transaction(db);
    auto insert = db.Prepare(R"(INSERT INTO "DatabaseItem" ("Key", "Data", "Date") VALUES (?, ?, ?))");
    insert.BindText(1, probe).BindText(2, "{}").BindText(3, DateText(engine::Clock::Now()));
    insert.Run();
    auto remove = db.Prepare(R"(DELETE FROM "DatabaseItem" WHERE "Key" = ?)");
    remove.BindText(1, probe);
    remove.Run();
    transaction.Commit();
    return db;
}

sqlite::Database DatabaseService::OpenChecked(const std::string& path) {
    if (std::optional<std::string> inTheWay = NotAFile(path)) {
        const std::string message = fmt::format(
            "\"{}\" is not a file, so the database \"{}\" cannot be used; it is left as it is: move it away to play",
            *inTheWay, path);
        Dbg::LogError<DatabaseService>(message);
        throw sqlite::SqliteException(message, SQLITE_CANTOPEN);
    }
    KeepUnappliedLog(path);
    const bool existed = AnyExists(path);
    std::string problem;
    try {
        return OpenUsable(path);
    } catch (const sqlite::SqliteException& failure) {
        if (IsBusy(failure)) {
            const std::string message =
                fmt::format("The database \"{}\" is in use by another program ({}); it is left as it is", path,
                            failure.what());
            Dbg::LogError<DatabaseService>(message);
            throw sqlite::SqliteException(message, failure.code());
        }
        problem = failure.what();
    }
    // Every connection to the old file is closed here. At a first start nothing is moved: what the
    // failed attempt made goes.
    if (!existed) {
        std::error_code ec;
        std::filesystem::remove(path, ec);
        for (const char* side : SIDE_FILES) std::filesystem::remove(path + side, ec);
        Dbg::LogError<DatabaseService>(fmt::format("The database \"{}\" cannot be created: {}", path, problem));
        throw sqlite::SqliteException(fmt::format("cannot create the database \"{}\": {}", path, problem),
                                      SQLITE_CANTOPEN);
    }
    std::string aside;
    try {
        aside = MoveAside(path);
    } catch (const sqlite::SqliteException& failure) {
        Dbg::LogError<DatabaseService>(fmt::format("The database \"{}\" cannot be used ({}) and could not be moved aside: {}",
                                                   path, problem, failure.what()));
        throw;
    }
    try {
        sqlite::Database fresh = OpenUsable(path);
        Dbg::LogError<DatabaseService>(fmt::format(
            "The database \"{}\" cannot be used ({}); it was moved to \"{}\" and a new empty database is used", path,
            problem, aside));
        return fresh;
    } catch (const sqlite::SqliteException& failure) {
        // Not the file: the folder or the disk. The old file goes back, as it was.
        MoveBack(path, aside);
        const std::string message = fmt::format(
            "The database \"{}\" cannot be used ({}), nor can a new one there ({}); it is left as it was", path,
            problem, failure.what());
        Dbg::LogError<DatabaseService>(message);
        throw sqlite::SqliteException(message, failure.code());
    }
}

void DatabaseService::CreateTable(sqlite::Database& db) {
    db.Execute(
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
        Dbg::Log<DatabaseService>("registered =>" + key + " " + engine::LogExcerpt(data.value_or(std::string())));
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
    CreateTable(connection);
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
