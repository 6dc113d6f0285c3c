#pragma once

#include <filesystem>
#include <string>

namespace posix {

// Keeps one game process per data directory: an exclusive lock on "store.lock" in it, held
// for the lifetime of the object.
class DataDirectoryLock {
public:
    static constexpr const char* kFileName = "store.lock";

    enum class State {
        Acquired,
        HeldByAnotherProcess,  // the game is already running on this directory
        Unavailable,           // the lock file cannot be made (e.g. unwritable directory)
    };

    explicit DataDirectoryLock(const std::filesystem::path& dataDirectory);
    ~DataDirectoryLock();
    DataDirectoryLock(const DataDirectoryLock&) = delete;
    DataDirectoryLock& operator=(const DataDirectoryLock&) = delete;

    State state() const { return state_; }
    bool acquired() const { return state_ == State::Acquired; }
    bool heldByAnotherProcess() const { return state_ == State::HeldByAnotherProcess; }
    // Why the lock was not acquired, for the player to print; empty when acquired.
    const std::string& failure() const { return failure_; }

private:
    int fd_ = -1;
    State state_ = State::Unavailable;
    std::string failure_;
};

}  // namespace posix
