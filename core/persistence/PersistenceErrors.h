#pragma once
// Exceptions of the local database layer.
#include <stdexcept>
#include <string>

namespace sqlite {

// A failure reported by SQLite, with its own message and result code.
class SqliteException : public std::runtime_error {
public:
    SqliteException(const std::string& message, int code) : std::runtime_error(message), code_(code) {}
    // SQLite's result code (SQLITE_CONSTRAINT, SQLITE_CANTOPEN, ...).
    int code() const { return code_; }
    // The file is not a database or its contents are damaged (SQLITE_NOTADB, SQLITE_CORRUPT).
    bool isDamage() const;

private:
    int code_;
};

}  // namespace sqlite
