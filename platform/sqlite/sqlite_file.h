#pragma once

#include <filesystem>
#include <string>

namespace sqlite {

class SqliteConnection;

// A "file:" URI that opens a database file as it stands on disk: for reading only, without
// locks, making no journal files and never changing the file.
std::string immutableFileUri(const std::filesystem::path& file);

// True when the database file has a write-ahead log (its "-wal" file) beside it.
bool hasWriteAheadLog(const std::filesystem::path& file);

// Writes a consistent copy of the connection's main database to `target`, a missing or empty
// file (VACUUM INTO). Answers SQLite's result code: SQLITE_DONE when the copy is whole.
int vacuumInto(const SqliteConnection& db, const std::filesystem::path& target);

}  // namespace sqlite
