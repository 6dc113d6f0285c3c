#include "platform/posix/file_place.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace posix {

namespace {

#if defined(RENAME_EXCHANGE) && defined(RENAME_NOREPLACE)
constexpr bool kAtomicRenames = true;
int renameWith(const char* from, const char* to, unsigned flags) {
    return ::renameat2(AT_FDCWD, from, AT_FDCWD, to, flags);
}
#else
// Without renameat2 (the browser's file system, which no other process shares), the check and
// the rename follow each other.
constexpr bool kAtomicRenames = false;
constexpr unsigned RENAME_NOREPLACE = 1;
constexpr unsigned RENAME_EXCHANGE = 2;
int renameWith(const char*, const char*, unsigned) {
    errno = ENOSYS;
    return -1;
}
#endif

bool unsupported(int error) {
    return error == EINVAL || error == ENOSYS || error == ENOTSUP;
}

PlaceResult failed(std::string& failure) {
    failure = std::strerror(errno);
    return PlaceResult::Failed;
}

// The same in two steps, for a file system that cannot swap: the destination is checked, then
// replaced.
PlaceResult placeChecked(const std::filesystem::path& from, const std::filesystem::path& to, bool replace,
                         std::string& failure) {
    struct stat status {};
    if (::lstat(to.c_str(), &status) == 0) {
        if (!S_ISREG(status.st_mode)) return PlaceResult::NotRegular;
        if (!replace) return PlaceResult::Exists;
        return ::rename(from.c_str(), to.c_str()) == 0 ? PlaceResult::Placed : failed(failure);
    }
    if (errno != ENOENT) return failed(failure);
    // A hard link never replaces anything; where links are not possible, a rename is.
    if (::link(from.c_str(), to.c_str()) == 0) {
        ::unlink(from.c_str());
        return PlaceResult::Placed;
    }
    if (errno == EEXIST) return PlaceResult::Exists;
    return ::rename(from.c_str(), to.c_str()) == 0 ? PlaceResult::Placed : failed(failure);
}

}  // namespace

PlaceResult placeFile(const std::filesystem::path& from, const std::filesystem::path& to, bool replace,
                      std::string& failure) {
    if (!kAtomicRenames) return placeChecked(from, to, replace, failure);
    if (renameWith(from.c_str(), to.c_str(), RENAME_NOREPLACE) == 0) return PlaceResult::Placed;
    if (unsupported(errno)) return placeChecked(from, to, replace, failure);
    if (errno != EEXIST) return failed(failure);
    if (!replace) return PlaceResult::Exists;

    if (renameWith(from.c_str(), to.c_str(), RENAME_EXCHANGE) != 0) {
        if (unsupported(errno)) return placeChecked(from, to, replace, failure);
        return failed(failure);
    }
    // `from` now names what stood at `to`.
    struct stat status {};
    const bool regular = ::lstat(from.c_str(), &status) == 0 && S_ISREG(status.st_mode);
    if (!regular) {
        if (renameWith(from.c_str(), to.c_str(), RENAME_EXCHANGE) != 0) return failed(failure);
        return PlaceResult::NotRegular;
    }
    ::unlink(from.c_str());
    return PlaceResult::Placed;
}

}  // namespace posix
