/*
 * Wraps SQLite's connection and statement handles so that their destructors release them. Failures
 * come back as SQLite result codes, not exceptions. A statement borrows the connection's handle,
 * so it must be destroyed before the connection closes. The usual path is to prepare, bind, step
 * and read columns, then reset before binding again.
 */
#include "platform/sqlite/sqlite_connection.h"

#include <utility>

#include <sqlite3.h>

namespace sqlite {

SqliteConnection::~SqliteConnection() {
    close();
}

int SqliteConnection::open(const std::string& name, int flags) {
    close();
    // SQLite usually sets db_ even when opening fails, so it still needs closing. Without SQLite's
    // mutex, two threads must not use this connection at the same time.
    return sqlite3_open_v2(name.c_str(), &db_, flags | SQLITE_OPEN_NOMUTEX, nullptr);
}

void SqliteConnection::close() {
    // Closing null does nothing. SQLite refuses to close a connection that still has unfinalized
    // statements, so those must go first.
    sqlite3_close(db_);
    db_ = nullptr;
}

std::string SqliteConnection::error(int code) const {
    return db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
}

int SqliteConnection::exec(const char* sql, std::string& failure) {
    char* message = nullptr;
    const int code = sqlite3_exec(db_, sql, nullptr, nullptr, &message);
    if (code != SQLITE_OK) failure = message != nullptr ? message : sqlite3_errstr(code);
    // SQLite allocated the message, so it is freed here after `failure` has its copy; freeing null
    // is harmless.
    sqlite3_free(message);
    return code;
}

// Only the first statement in `sql` is compiled, as the place where it ends is not asked for.
SqliteStatement::SqliteStatement(sqlite3* db, const char* sql, bool persistent)
    : prepareCode_(sqlite3_prepare_v3(db, sql, -1, persistent ? SQLITE_PREPARE_PERSISTENT : 0, &statement_,
                                      nullptr)) {
}

SqliteStatement::~SqliteStatement() {
    sqlite3_finalize(statement_);
}

// Emptying the source leaves one owner, so the handle is finalized once.
SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : statement_(std::exchange(other.statement_, nullptr)), prepareCode_(other.prepareCode_) {}

SqliteStatement& SqliteStatement::operator=(SqliteStatement&& other) noexcept {
    // Without this check, moving a statement onto itself would finalize the handle it is about to
    // keep.
    if (this != &other) {
        sqlite3_finalize(statement_);
        statement_ = std::exchange(other.statement_, nullptr);
        prepareCode_ = other.prepareCode_;
    }
    return *this;
}

int SqliteStatement::step() {
    if (statement_ != nullptr) return sqlite3_step(statement_);
    // SQL that is empty or just a comment prepares with SQLITE_OK but gives no statement, hence
    // the SQLITE_MISUSE.
    return prepareCode_ != SQLITE_OK ? prepareCode_ : SQLITE_MISUSE;
}

void SqliteStatement::reset() {
    // The result is ignored because sqlite3_reset() repeats the error of the last step.
    if (statement_ != nullptr) sqlite3_reset(statement_);
}

void SqliteStatement::clearBindings() {
    if (statement_ != nullptr) sqlite3_clear_bindings(statement_);
}

void SqliteStatement::bindText(int index, std::string_view text) {
    sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

void SqliteStatement::bindInt64(int index, std::int64_t value) {
    sqlite3_bind_int64(statement_, index, value);
}

void SqliteStatement::bindDouble(int index, double value) {
    sqlite3_bind_double(statement_, index, value);
}

void SqliteStatement::bindValue(int index, const sqlite3_value* value) {
    sqlite3_bind_value(statement_, index, value);
}

int SqliteStatement::columnType(int column) const {
    return sqlite3_column_type(statement_, column);
}

std::int64_t SqliteStatement::columnInt64(int column) const {
    return sqlite3_column_int64(statement_, column);
}

double SqliteStatement::columnDouble(int column) const {
    return sqlite3_column_double(statement_, column);
}

std::string SqliteStatement::columnText(int column) const {
    const unsigned char* text = sqlite3_column_text(statement_, column);
    // The length is asked after the text, since fetching the text may convert the value and change
    // its length.
    const int bytes = sqlite3_column_bytes(statement_, column);
    if (text == nullptr) return {};
    // Building from the length keeps zero bytes inside the text.
    return std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(bytes));
}

const char* SqliteStatement::columnChars(int column) const {
    return reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
}

const sqlite3_value* SqliteStatement::columnValue(int column) const {
    // An unprotected value in SQLite's terms: pass it on to bindValue() instead of reading it
    // directly.
    return sqlite3_column_value(statement_, column);
}

}  // namespace sqlite
