#include "desktop/game_storage.h"

#include "engine/memory_store.h"

namespace desktop {

GameStorage openGameStorage(const std::optional<std::string>& dataDirectoryFlag, bool exclusive) {
    (void)exclusive;
    GameStorage storage;
    if (dataDirectoryFlag) storage.directory = *dataDirectoryFlag;
    storage.store = std::make_unique<engine::MemoryStore>();
    return storage;
}

}  // namespace desktop
