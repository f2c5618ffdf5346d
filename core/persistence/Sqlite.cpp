/*
 * Wraps SQLite's C calls so that handles are released by destructors and failing result codes
 * become SqliteException. A Database prepares Statements; each is bound, stepped row by row and
 * read by column, and must be Reset before new values are bound for another run. Statements borrow
 * the connection pointer for error messages, while a Transaction holds a reference to the Database
 * object, which must therefore outlive it.
 */
#include "core/persistence/Sqlite.h"

#include <sqlite3.h>

#include <utility>

namespace sqlite {

namespace {

// Must run before another call on the same connection, because sqlite3_errmsg describes the most
// recent one. Without a connection, the text comes from the code alone.
[[noreturn]] void Fail(sqlite3* db, int code, const std::string& what) {
    std::string message = what + ": " + (db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(code));
    throw SqliteException(message, code);
}

}  // namespace

bool SqliteException::isDamage() const {
    // Extended codes keep the primary code in the low byte: SQLITE_CORRUPT_INDEX is 779, and 779 &
    // 0xff gives 11, SQLITE_CORRUPT.
    const int primary = code_ & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

Database::Database(const std::string& path, Mode mode) : path_(path) {
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    if (mode == Mode::ReadWrite) flags = SQLITE_OPEN_READWRITE;
    if (mode == Mode::ReadOnly) flags = SQLITE_OPEN_READONLY;
    int result = sqlite3_open_v2(path.c_str(), &db_, flags, nullptr);
    if (result != SQLITE_OK) {
        std::string message =
            "cannot open database \"" + path + "\": " + (db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(result));
        // SQLite usually hands out a connection even when opening fails, and the destructor does
        // not run after a throwing constructor, so it is closed here. The message is copied first
        // because closing frees its text.
        sqlite3_close_v2(db_);
        db_ = nullptr;
        throw SqliteException(message, result);
    }
    sqlite3_extended_result_codes(db_, 1);
}

Database::~Database() {
    // With sqlite3_close_v2, a connection that still has unfinalized statements is released only
    // after the last of them is finalized, so a Statement may outlive its Database.
    if (db_ != nullptr) sqlite3_close_v2(db_);
}

Database::Database(Database&& other) noexcept : db_(std::exchange(other.db_, nullptr)), path_(std::move(other.path_)) {}

Database& Database::operator=(Database&& other) noexcept {
    if (this != &other) {
        if (db_ != nullptr) sqlite3_close_v2(db_);
        db_ = std::exchange(other.db_, nullptr);
        path_ = std::move(other.path_);
    }
    return *this;
}

void Database::Execute(Sql sql) {
    int result = sqlite3_exec(db_, sql.text(), nullptr, nullptr, nullptr);
    if (result != SQLITE_OK) Fail(db_, result, std::string("cannot run \"") + sql.text() + "\"");
}

Statement Database::Prepare(Sql sql) {
    sqlite3_stmt* statement = nullptr;
    // Only the first statement in the text is compiled, whereas Execute runs all those separated
    // by semicolons.
    int result = sqlite3_prepare_v2(db_, sql.text(), -1, &statement, nullptr);
    if (result != SQLITE_OK) {
        sqlite3_finalize(statement);
        Fail(db_, result, std::string("cannot prepare \"") + sql.text() + "\"");
    }
    return Statement(db_, statement);
}

namespace {

// Joins the rows that are not "ok", so two problem rows "a" and "b" give "a; b" and a lone "ok"
// gives none.
std::optional<std::string> CheckLines(Statement check) {
    std::string problems;
    while (check.Step()) {
        std::string line = check.ColumnText(0);
        if (line == "ok") continue;
        if (!problems.empty()) problems += "; ";
        problems += line;
    }
    if (problems.empty()) return std::nullopt;
    return problems;
}

}  // namespace

std::optional<std::string> Database::QuickCheck() { return CheckLines(Prepare("PRAGMA quick_check(10)")); }

std::optional<std::string> Database::IntegrityCheck() { return CheckLines(Prepare("PRAGMA integrity_check(10)")); }

Statement::~Statement() {
    if (statement_ != nullptr) sqlite3_finalize(statement_);
}

// The source loses its statement so that it is finalized once; the connection pointer is merely
// borrowed and can be shared.
Statement::Statement(Statement&& other) noexcept
    : db_(other.db_), statement_(std::exchange(other.statement_, nullptr)) {}

Statement& Statement::operator=(Statement&& other) noexcept {
    if (this != &other) {
        if (statement_ != nullptr) sqlite3_finalize(statement_);
        db_ = other.db_;
        statement_ = std::exchange(other.statement_, nullptr);
    }
    return *this;
}

void Statement::CheckBind(int result, int index) {
    if (result != SQLITE_OK) Fail(db_, result, "cannot bind parameter " + std::to_string(index));
}

Statement& Statement::BindInt64(int index, std::int64_t value) {
    CheckBind(sqlite3_bind_int64(statement_, index, value), index);
    return *this;
}

Statement& Statement::BindDouble(int index, double value) {
    CheckBind(sqlite3_bind_double(statement_, index, value), index);
    return *this;
}

Statement& Statement::BindText(int index, std::string_view value) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes during the call, so the view need not live
    // until Step.
    CheckBind(sqlite3_bind_text64(statement_, index, value.data(), value.size(), SQLITE_TRANSIENT, SQLITE_UTF8), index);
    return *this;
}

Statement& Statement::BindNull(int index) {
    CheckBind(sqlite3_bind_null(statement_, index), index);
    return *this;
}

Statement& Statement::BindOptionalText(int index, const std::optional<std::string>& value) {
    return value ? BindText(index, std::string_view(*value)) : BindNull(index);
}

bool Statement::Step() {
    int result = sqlite3_step(statement_);
    if (result == SQLITE_ROW) return true;
    if (result == SQLITE_DONE) return false;
    Fail(db_, result, std::string("cannot run \"") + sqlite3_sql(statement_) + "\"");
}

void Statement::Run() {
    while (Step()) {}
}

void Statement::Reset() {
    // The result is ignored because it repeats the error of the last step, which Step has already
    // thrown. Resetting alone would keep the old bindings; once cleared, a parameter not bound
    // again is NULL.
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
}

bool Statement::IsNull(int column) const { return sqlite3_column_type(statement_, column) == SQLITE_NULL; }

std::int64_t Statement::ColumnInt64(int column) const { return sqlite3_column_int64(statement_, column); }

double Statement::ColumnDouble(int column) const { return sqlite3_column_double(statement_, column); }

std::string Statement::ColumnText(int column) const {
    // The text is fetched before its length, since this call may convert the value and so change
    // the byte count. Using that count keeps embedded zero bytes.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    if (text == nullptr) return {};
    return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement_, column)));
}

std::optional<std::string> Statement::ColumnOptionalText(int column) const {
    if (IsNull(column)) return std::nullopt;
    return ColumnText(column);
}

Transaction::Transaction(Database& db) : db_(db) { db_.Execute("BEGIN"); }

Transaction::~Transaction() {
    if (!open_) return;
    // Nothing may leave a destructor; a failed rollback leaves SQLite to undo the journal itself.
    sqlite3_exec(db_.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
}

void Transaction::Commit() {
    // If COMMIT throws, open_ stays true and the destructor rolls back.
    db_.Execute("COMMIT");
    open_ = false;
}

}  // namespace sqlite
