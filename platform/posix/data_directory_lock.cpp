/*
 * Takes a non-blocking flock on a file in the data directory during construction and keeps the
 * descriptor open until destruction. The kernel's lock decides, not the file's existence, so a
 * lock file left by a dead process does not stop the next start. The early returns set only the
 * failure text, since the state starts as Unavailable.
 */
#include "platform/posix/data_directory_lock.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "engine/log.h"
#include "platform/posix/data_directory.h"

namespace posix {

DataDirectoryLock::DataDirectoryLock(const std::filesystem::path& dataDirectory) {
    std::string reason;
    if (!createPrivateDirectory(dataDirectory, reason)) {
        failure_ = engine::formatText("cannot lock the data directory: %s", reason.c_str());
        return;
    }
    const std::filesystem::path lockPath = dataDirectory / kFileName;
    // O_CLOEXEC keeps the lock from living on in a program this process executes; O_NOFOLLOW makes
    // the open fail when the name is a symbolic link.
    fd_ = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd_ < 0) {
        failure_ = engine::formatText("cannot lock the data directory: cannot open %s: %s",
                              lockPath.c_str(), std::strerror(errno));
        return;
    }
    int result = 0;
    do {
        result = ::flock(fd_, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result == 0) {
        state_ = State::Acquired;
        return;
    }
    // Saved first, because close may change errno.
    const int error = errno;
    ::close(fd_);
    fd_ = -1;
    if (error == EWOULDBLOCK) {
        state_ = State::HeldByAnotherProcess;
        failure_ = engine::formatText("the game is already running on the data directory %s",
                              dataDirectory.c_str());
    } else {
        failure_ = engine::formatText("cannot lock the data directory: cannot lock %s: %s",
                              lockPath.c_str(), std::strerror(error));
    }
}

DataDirectoryLock::~DataDirectoryLock() {
    // Closing the last descriptor of the open file releases the lock.
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace posix
