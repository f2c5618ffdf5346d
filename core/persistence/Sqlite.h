#pragma once
// A thin RAII layer over SQLite: a connection, prepared statements with bound parameters, and
// transactions. SQL text is a compile-time constant (Sql), so no statement is ever built from
// outside text; values always travel as bound parameters. Every failure throws SqliteException
// with SQLite's own message.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/persistence/PersistenceErrors.h"

struct sqlite3;
struct sqlite3_stmt;

namespace sqlite {

// SQL text fixed when the program is compiled.
class Sql {
public:
    consteval Sql(const char* text) : text_(text) {}  // NOLINT: implicit from a literal on purpose
    const char* text() const { return text_; }

private:
    const char* text_;
};

class Statement;

class Database {
public:
    enum class Mode {
        ReadWriteCreate,
        ReadWrite,
        ReadOnly
    };

    explicit Database(const std::string& path, Mode mode = Mode::ReadWriteCreate);
    ~Database();
    Database(Database&& other) noexcept;
    Database& operator=(Database&& other) noexcept;
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Runs statements that take no parameters and return no rows.
    void Execute(Sql sql);
    Statement Prepare(Sql sql);
    // Checks the structure of the whole file ("PRAGMA quick_check"): none when it is sound, otherwise
    // SQLite's account of the first problems found. A file too damaged to be checked throws.
    std::optional<std::string> QuickCheck();
    // The same with the indexes' contents checked against their tables ("PRAGMA integrity_check").
    std::optional<std::string> IntegrityCheck();

    const std::string& path() const { return path_; }
    sqlite3* handle() const { return db_; }

private:
    sqlite3* db_ = nullptr;
    std::string path_;
};

class Statement {
public:
    ~Statement();
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&& other) noexcept;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Parameters are numbered from 1, as in SQLite.
    Statement& BindInt64(int index, std::int64_t value);
    Statement& BindDouble(int index, double value);
    Statement& BindText(int index, std::string_view value);
    Statement& BindNull(int index);
    // Text, or NULL when there is none.
    Statement& BindOptionalText(int index, const std::optional<std::string>& value);

    // Advances to the next row: true when a row is ready, false when the statement is done.
    bool Step();
    // Steps until done (for statements that return no rows).
    void Run();
    // Makes the statement ready to run again and clears its parameters.
    void Reset();

    // Columns are numbered from 0.
    bool IsNull(int column) const;
    std::int64_t ColumnInt64(int column) const;
    double ColumnDouble(int column) const;
    std::string ColumnText(int column) const;  // NULL reads as empty
    std::optional<std::string> ColumnOptionalText(int column) const;

private:
    friend class Database;
    Statement(sqlite3* db, sqlite3_stmt* statement) : db_(db), statement_(statement) {}
    void CheckBind(int result, int index);

    sqlite3* db_ = nullptr;
    sqlite3_stmt* statement_ = nullptr;
};

// BEGIN on construction; ROLLBACK on destruction unless Commit() ran.
class Transaction {
public:
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void Commit();

private:
    Database& db_;
    bool open_ = true;
};

}  // namespace sqlite
