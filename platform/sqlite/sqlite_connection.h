#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;
struct sqlite3_value;

namespace sqlite {

// An open SQLite connection, closed when it goes out of scope. Every SQLite file of the game
// (the store, the files an import or export reads and writes) goes through one of these.
class SqliteConnection {
public:
    SqliteConnection() = default;
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    // Opens `name` (a path, or a "file:" URI with SQLITE_OPEN_URI among the flags), closing what
    // was open before. Answers SQLite's result code; the connection may be open even when it is
    // not SQLITE_OK, so that error() can say why.
    int open(const std::string& name, int flags);
    void close();
    bool isOpen() const { return db_ != nullptr; }
    sqlite3* get() const { return db_; }

    // The connection's last error message, or the text of `code` while nothing is open.
    std::string error(int code) const;
    // Runs statements that answer no rows. Answers SQLite's result code; `failure` gets the
    // message when it is not SQLITE_OK.
    int exec(const char* sql, std::string& failure);

private:
    sqlite3* db_ = nullptr;
};

// A prepared statement, finalized when it goes out of scope. A statement that failed to prepare
// keeps its result code (prepareCode()) and steps to it, so a caller checks one code either way.
class SqliteStatement {
public:
    SqliteStatement() = default;
    // `persistent` tells SQLite the statement is kept and stepped many times.
    SqliteStatement(sqlite3* db, const char* sql, bool persistent = false);
    SqliteStatement(const SqliteConnection& db, const char* sql, bool persistent = false)
        : SqliteStatement(db.get(), sql, persistent) {}
    ~SqliteStatement();
    SqliteStatement(SqliteStatement&& other) noexcept;
    SqliteStatement& operator=(SqliteStatement&& other) noexcept;
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    bool prepared() const { return statement_ != nullptr; }
    int prepareCode() const { return prepareCode_; }

    // The next row (SQLITE_ROW), the end (SQLITE_DONE) or an error code; the prepare error (or
    // SQLITE_MISUSE) when there is no prepared statement.
    int step();
    // Makes the statement ready to step from the start again; the bindings stay.
    void reset();
    void clearBindings();

    // Bindings count from 1. The text is not copied: it must outlive the next step.
    void bindText(int index, std::string_view text);
    void bindInt64(int index, std::int64_t value);
    void bindDouble(int index, double value);
    void bindValue(int index, const sqlite3_value* value);

    // Columns count from 0.
    int columnType(int column) const;
    std::int64_t columnInt64(int column) const;
    double columnDouble(int column) const;
    // The column's text, every byte of it; empty for NULL.
    std::string columnText(int column) const;
    // The column's text as SQLite keeps it, or nullptr for NULL; valid until the next step.
    const char* columnChars(int column) const;
    const sqlite3_value* columnValue(int column) const;

private:
    sqlite3_stmt* statement_ = nullptr;
    int prepareCode_ = 0;
};

}  // namespace sqlite
