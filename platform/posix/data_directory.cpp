/*
 * Picks the directory for the game data and, as a separate step, creates it. The choice falls
 * through from a non-empty flag to an absolute XDG_DATA_HOME, the home directory and last the
 * working directory. Choosing touches nothing on disk; creating recurses through the missing
 * parents and hands back its reason in a string.
 */
#include "platform/posix/data_directory.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/log.h"

namespace posix {

namespace {

constexpr const char* kDirectoryName = "daphnia-tank";

bool isAbsoluteSetting(const char* value) {
    return value != nullptr && value[0] == '/';
}

std::filesystem::path homeDirectory() {
    const char* home = std::getenv("HOME");
    if (isAbsoluteSetting(home)) return home;
    // Reached when HOME is unset, empty or relative; an empty result tells the caller that the
    // password database gave no absolute path either.
    const passwd* entry = getpwuid(getuid());
    if (entry != nullptr && isAbsoluteSetting(entry->pw_dir)) return entry->pw_dir;
    return {};
}

std::filesystem::path absoluteOrAsIs(const std::filesystem::path& path) {
    std::error_code error;
    std::filesystem::path result = std::filesystem::absolute(path, error);
    return error ? path : result;
}

// stat follows links, so a symbolic link to a directory counts as one.
bool isDirectory(const std::filesystem::path& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

}  // namespace

std::filesystem::path resolveDataDirectory(const std::optional<std::string>& dataDirFlag) {
    if (dataDirFlag && !dataDirFlag->empty()) return absoluteOrAsIs(*dataDirFlag);
    if (dataDirFlag) engine::Log::write("store: --data-dir is empty; using the default data directory");

    const char* xdgDataHome = std::getenv("XDG_DATA_HOME");
    if (isAbsoluteSetting(xdgDataHome)) return std::filesystem::path(xdgDataHome) / kDirectoryName;

    const std::filesystem::path home = homeDirectory();
    if (!home.empty()) return home / ".local" / "share" / kDirectoryName;

    engine::Log::writef("store: no home directory is known; keeping the game data in ./%s", kDirectoryName);
    return absoluteOrAsIs(kDirectoryName);
}

bool createPrivateDirectory(const std::filesystem::path& directory, std::string& failure) {
    if (directory.empty() || isDirectory(directory)) return true;
    const std::filesystem::path parent = directory.parent_path();
    // Parents come first. The recursion ends at an existing directory, at an empty path (the
    // parent of a bare relative name) or at the root, which is its own parent.
    if (parent != directory && !createPrivateDirectory(parent, failure)) return false;
    if (::mkdir(directory.c_str(), 0700) == 0) return true;
    const int error = errno;
    // Another process may have made the directory since the check above, which is as good as
    // making it here.
    if (error == EEXIST && isDirectory(directory)) return true;
    failure = engine::formatText("cannot create directory %s: %s", directory.c_str(),
                         error == EEXIST ? "a file is in the way" : std::strerror(error));
    return false;
}

}  // namespace posix
