#pragma once

#include <filesystem>
#include <string>

namespace engine {

// A "file:" URI that opens a database file as it stands on disk: for reading only, without
// locks, making no journal files and never changing the file.
std::string immutableFileUri(const std::filesystem::path& file);

// True when the database file has a write-ahead log (its "-wal" file) beside it.
bool hasWriteAheadLog(const std::filesystem::path& file);

}  // namespace engine
