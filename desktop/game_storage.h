#pragma once

#include <filesystem>
#include <memory>

#include "platform/posix/data_directory_lock.h"
#include "platform/sqlite/sqlite_store.h"

namespace desktop {

// The game's store opened from its data directory, with the lock on that directory that keeps
// a second game process away.
struct GameStorage {
    enum class Status {
        Ready,
        AlreadyRunning,  // another process holds the data directory; no store
    };

    Status status = Status::Ready;
    std::filesystem::path directory;
    // Held for as long as the store is used.
    std::unique_ptr<posix::DataDirectoryLock> lock;
    std::unique_ptr<sqlite::SqliteStore> store;
};

// The store in the data directory (as resolveDataDirectory finds it: --data-dir, else
// $XDG_DATA_HOME/daphnia-tank, else ~/.local/share/daphnia-tank), with the directory locked for
// this process; when another process holds it the status is AlreadyRunning. A lock that cannot
// be made at all (an unwritable directory) is logged and play goes on, as the store itself does.
GameStorage openGameStorage(const std::filesystem::path& directory);

}  // namespace desktop
