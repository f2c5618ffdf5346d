#pragma once
// The store of records held in memory and mirrored into the table "DatabaseItem" of the SQLite
// file "gameDB" in the persistent data folder. Every record is read when the service is built;
// reads never touch the file again. A flushed Set rewrites every row, inside one transaction, so
// an interrupted flush leaves the rows of the previous one whole. While the service is open the
// file runs with a write-ahead log and a full sync on every commit: a flush is on disk when it
// returns, and a process killed at any moment leaves the last finished flush. OnDestroy (the
// application's quit) checkpoints the log into "gameDB" and returns it to a plain rollback journal,
// so the file alone holds every record for any SQLite reader.
//
// At open the file is checked whole and given a first write that leaves no trace. A file that fails
// to open, the check or that write is logged, moved aside with its side files to
// "gameDB.corrupt-<UTC time>" (never changed or deleted) and replaced by a new empty database, as
// on a first start. When the new one fails too, the fault is the folder or the disk: the old files
// go back and the constructor throws. So does it, changing nothing, when a folder (or anything but a
// file) stands where the database or a side file should be, and when another program holds the file.
// A write-ahead log holding transactions SQLite does not apply is logged and copied beside it as
// "gameDB-wal.unapplied-<UTC time>" first.
#include <string>

#include "core/persistence/DatabaseItem.h"
#include "core/persistence/IPersistenceService.h"
#include "core/persistence/Sqlite.h"
#include "core/services/AbstractService.h"
#include "core/utils/OrderedMap.h"

class DatabaseService : public AbstractService, public IPersistenceService {
public:
    static constexpr const char* DATABASE_NAME = "gameDB";

    // Opens (or creates) "gameDB" in engine::Application::persistentDataPath().
    DatabaseService();
    // Opens (or creates) "gameDB" in `folder`. Throws SqliteException, with an error logged, when no
    // usable database can be had there (above).
    explicit DatabaseService(const std::string& folder);

    void OnInit() override;
    // Checkpoints the file (below); the connection stays open.
    void OnDestroy() override;

    // Moves the write-ahead log into "gameDB" and leaves the file in rollback-journal mode until the
    // next open. A failure (the file in use elsewhere) is logged as a warning.
    void Checkpoint();

    bool Has(const std::string& key) override;
    void Remove(const std::string& key) override;
    void RemoveAll() override;
    std::optional<std::string> GetJson(const std::string& key) override;
    void SetJson(const std::string& key, std::string text, bool flush) override;

    const std::string& path() const { return connection.path(); }
    // The open connection's SQLite handle (tests trace its statements).
    sqlite3* handle() const { return connection.handle(); }

protected:
    void OnUnreadable(const std::string& key, const std::string& text, const std::string& error) override;

private:
    // Opens the file, or a new one in its place when it cannot be used (below); throws otherwise.
    static sqlite::Database OpenChecked(const std::string& path);
    // Opens the file read-write, checks it whole and makes a first write; throws SqliteException.
    static sqlite::Database OpenUsable(const std::string& path);
    static void UseWriteAheadLog(sqlite::Database& db);
    static void CreateTable(sqlite::Database& db);
    void LoadRows();
    void Flush();
    void WriteRow(sqlite::Statement& insert, const DatabaseItem& item);

    sqlite::Database connection;
    OrderedMap<std::string, DatabaseItem> dbDict;
};
