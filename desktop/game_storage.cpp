/*
 * Locks the data directory before opening the SQLite store in it, so a second process gets
 * AlreadyRunning and a null store; a lock that fails otherwise is only logged.
 */
#include "desktop/game_storage.h"

#include "engine/log.h"

namespace desktop {

GameStorage openGameStorage(const std::filesystem::path& directory) {
    GameStorage storage;
    storage.directory = directory;
    storage.lock = std::make_unique<posix::DataDirectoryLock>(storage.directory);
    if (storage.lock->heldByAnotherProcess()) {
        storage.status = GameStorage::Status::AlreadyRunning;
        return storage;
    }
    if (!storage.lock->acquired()) engine::Log::write(storage.lock->failure());
    storage.store = std::make_unique<sqlite::SqliteStore>(storage.directory);
    return storage;
}

}  // namespace desktop
