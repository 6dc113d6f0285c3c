#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/store.h"

namespace desktop {

// The game's store opened from its data directory, with the hold on that directory that keeps
// a second game process away.
struct GameStorage {
    enum class Status {
        Ready,
        AlreadyRunning,  // another process holds the data directory
    };

    Status status = Status::Ready;
    std::filesystem::path directory;
    std::unique_ptr<engine::Store> store;
    // Kept for as long as the store is used; released when the storage goes.
    std::shared_ptr<void> hold;
};

// The player's store. With `exclusive` the data directory is held for this process, and a
// directory another process holds gives AlreadyRunning and no store.
GameStorage openGameStorage(const std::optional<std::string>& dataDirectoryFlag, bool exclusive);

}  // namespace desktop
