#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/store.h"

// Carrying a saved tank from one machine to another as its store file: checking a file before it
// replaces anything, importing it in place of a data directory's store (the old store is kept
// beside it), and exporting a consistent copy of the store.
//
// The same code serves the desktop tool and the browser build (on Emscripten's file system), so
// it takes no lock: the caller makes sure no game plays on the data directory while importing
// (the desktop holds the data directory's lock; the browser checks the file with checkStoreFile,
// asks, closes the game's store, imports, then starts the game again). Exporting is safe while
// the game plays. Messages are plain English sentences a player can be shown as they stand.
namespace sqlite {

// The types the game reads a key with, the one it writes first; empty for a key the game never
// uses. (The game passes SaveKeyTable::typesReadOf.)
using KeyTypeLookup = std::function<std::vector<engine::StoredType>(const std::string& key)>;

// A saved tank is a few hundred entries, some tens of KiB; a file larger than this is refused
// before any of it is read.
inline constexpr std::uintmax_t kLargestStoreFileBytes = 4 * 1024 * 1024;

// Why a file of `bytes` named `name` is refused unread, or "" when its size is no reason to. The
// browser asks before it reads a picked file into memory.
std::string storeFileSizeRefusal(const std::string& name, std::uintmax_t bytes);

// The replaced store is kept beside the new one under the store's file name, this, and the UTC
// time of the import: "store.sqlite3.before-import-20261224T051500Z" (".1", ".2"... when taken).
inline constexpr const char* kBackupInfix = ".before-import-";

struct StoreFileCheck {
    bool accepted = false;
    // Why the file is refused, one sentence; empty when accepted.
    std::string reason;
    // The refusal is only about keys (one the game reads with another type, or one it does not
    // use): with force the file is accepted.
    bool forcible = false;
    // Entries in an accepted file.
    std::size_t entries = 0;
    // Those entries, read as the game reads them.
    std::vector<engine::StoredValue> values;
};

// Checks a file as an import would, without changing it or anything else: a regular file of at
// most kLargestStoreFileBytes, an SQLite database holding the game's table of entries with its
// plain columns (a computed or hidden one is refused before anything is evaluated) that passes
// its integrity check within a bounded amount of work, every entry readable as its own type, and (unless
// force) every key one the game uses, with a type the game reads it with. Values are not
// judged: the game applies its own limits when it uses them.
StoreFileCheck checkStoreFile(const std::filesystem::path& file, const KeyTypeLookup& keyTypes, bool force);

struct StoreImport {
    bool done = false;
    // What was done, or why nothing was.
    std::string message;
    // As in StoreFileCheck: refused only because of its keys.
    bool forcible = false;
    // Where the store that was replaced is kept; empty when there was none.
    std::filesystem::path backup;
    // The replaced store was damaged, so the backup is that file itself, moved as it was: import
    // refuses it, `store recover` reads what it still holds.
    bool backupIsDamaged = false;
};

// Replaces the data directory's store with the entries of `file` (read with the write-ahead log
// beside it, "FILE-wal", when there is one: the message says so), after checkStoreFile accepts
// it; a refused file changes nothing. Work files an import that was stopped left in the data
// directory are removed first: the caller holds the data directory, so no other import runs. The store that was there is first copied to its backup (named
// from `now`, seconds since 1970); the new store is written to a temporary file in the data
// directory, synced and renamed over the old one, whose journal files are removed so that they
// can never be applied to the new store. Without a store yet, the file is simply placed. The
// data directory's store must not be open while this runs.
StoreImport importStoreFile(const std::filesystem::path& dataDirectory, const std::filesystem::path& file,
                            const KeyTypeLookup& keyTypes, bool force, std::int64_t now);

struct StoreExport {
    bool done = false;
    // What was written, or why nothing was.
    std::string message;
    // Refused only because the destination exists: with overwrite it is replaced.
    bool forcible = false;
};

// Writes a consistent copy of the data directory's store to `destination`, also while the game
// plays, without changing the store. An existing destination is refused unless `overwrite`, and
// even then only a regular file is replaced (for a link, the file it points to): a device, a
// FIFO or a socket never is; nor is the store itself or its journal files. The copy is written beside the
// destination first and renamed into place, so a failed export leaves no half file.
StoreExport exportStoreFile(const std::filesystem::path& dataDirectory, const std::filesystem::path& destination,
                            bool overwrite);

class SqliteStore;

// The same through the game's own open store, for a store that holds its file for itself alone
// (the browser build's does, so no second connection can read it while the game plays).
StoreExport exportStoreFile(SqliteStore& store, const std::filesystem::path& destination, bool overwrite);

}  // namespace sqlite
