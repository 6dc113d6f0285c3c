/*
 * Tracks this process's temporary files in a fixed table and clears them away by two routes. A
 * stop signal makes the handler unlink what the table holds, together with the journals; a later
 * sweep of a folder reads the owner's process id out of each file name and unlinks what no live
 * owner is using. The table is shared by normal code and the handler, so a slot's flag says
 * whether its path may be read.
 */
#include "platform/posix/work_files.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <system_error>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/log.h"

namespace posix {

namespace {

// Fixed slots, so that the signal handler reads them without allocating or locking.
constexpr std::size_t kSlots = 8;
constexpr std::size_t kLongestPath = 4096;
std::array<std::array<char, kLongestPath>, kSlots> paths{};
std::array<volatile std::sig_atomic_t, kSlots> used{};

constexpr const char* kJournals[] = {"-journal", "-wal", "-shm"};

// Removes a file and its journals; only calls that are safe in a signal handler.
void unlinkWithJournals(const char* path) {
    ::unlink(path);
    // The 16 spare bytes hold the longest suffix, "-journal", and its terminator even after a path
    // of the greatest length.
    char journal[kLongestPath + 16];
    const std::size_t length = std::strlen(path);
    for (const char* suffix : kJournals) {
        const std::size_t extra = std::strlen(suffix);
        if (length + extra + 1 > sizeof journal) continue;
        std::memcpy(journal, path, length);
        std::memcpy(journal + length, suffix, extra + 1);
        ::unlink(journal);
    }
}

extern "C" void removeWorkFilesAndStop(int signal) {
    for (std::size_t slot = 0; slot < kSlots; ++slot) {
        if (used[slot] != 0) unlinkWithJournals(paths[slot].data());
    }
    // The default action is restored before raising, so the process ends by the signal itself and
    // its parent sees that. The signal is blocked while the handler runs, so the raised one is
    // delivered when it returns.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

// Compares the text of the paths, so a file is found only under the spelling it was added with.
bool isRegistered(const std::string& path) {
    for (std::size_t slot = 0; slot < kSlots; ++slot) {
        if (used[slot] != 0 && path == paths[slot].data()) return true;
    }
    return false;
}

// The process id at the start of `rest`, when what follows it is nothing, ".N" or a journal's
// suffix; 0 for anything else.
pid_t ownerNamed(const std::string& rest) {
    std::size_t at = 0;
    pid_t pid = 0;
    // At most ten digits are read; an eleventh stays in the tail, which then does not start with a
    // dot and is refused.
    while (at < rest.size() && rest[at] >= '0' && rest[at] <= '9' && at < 10) {
        pid = pid * 10 + (rest[at] - '0');
        ++at;
    }
    if (at == 0 || pid <= 0) return 0;
    std::string tail = rest.substr(at);
    // For "4242.1-wal" the pid is 4242 and the tail ".1-wal"; dropping the suffix leaves ".1",
    // which passes as a dot and digits. "4242x" gives 0.
    for (const char* suffix : kJournals) {
        const std::string s = suffix;
        if (tail.size() >= s.size() && tail.compare(tail.size() - s.size(), s.size(), s) == 0) {
            tail.resize(tail.size() - s.size());
            break;
        }
    }
    if (tail.empty()) return pid;
    if (tail.size() < 2 || tail[0] != '.') return 0;
    for (std::size_t i = 1; i < tail.size(); ++i) {
        if (tail[i] < '0' || tail[i] > '9') return 0;
    }
    return pid;
}

bool processIsGone(pid_t pid) {
    // Signal 0 only tests for existence. A failure with EPERM means the process exists under
    // another user, so only ESRCH counts as gone.
    return ::kill(pid, 0) != 0 && errno == ESRCH;
}

}  // namespace

std::string WorkFiles::nameFor(const std::string& prefix) {
    return prefix + std::to_string(static_cast<long long>(::getpid()));
}

void WorkFiles::add(const std::filesystem::path& file) {
    const std::string path = file.string();
    // A path too long for a slot, or a ninth file at once, is not registered, and a stop signal
    // leaves it on disk.
    if (path.size() >= kLongestPath) return;
    for (std::size_t slot = 0; slot < kSlots; ++slot) {
        if (used[slot] == 0) {
            // The path is copied before the flag is set, so that a signal arriving in between
            // finds the slot still free.
            std::memcpy(paths[slot].data(), path.c_str(), path.size() + 1);
            used[slot] = 1;
            return;
        }
    }
}

// Only frees the slot; the file itself is not touched.
void WorkFiles::remove(const std::filesystem::path& file) {
    const std::string path = file.string();
    for (std::size_t slot = 0; slot < kSlots; ++slot) {
        if (used[slot] != 0 && path == paths[slot].data()) used[slot] = 0;
    }
}

void WorkFiles::removeOnStopSignals() {
    struct sigaction action {};
    action.sa_handler = removeWorkFilesAndStop;
    sigemptyset(&action.sa_mask);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) ::sigaction(signal, &action, nullptr);
}

int WorkFiles::removeLeftOvers(const std::filesystem::path& folder, const std::string& prefix) {
    std::error_code error;
    std::filesystem::directory_iterator entries(folder.empty() ? std::filesystem::path(".") : folder, error);
    if (error) return 0;
    const pid_t self = ::getpid();
    int removed = 0;
    for (const auto& entry : entries) {
        const std::string name = entry.path().filename().string();
        if (name.compare(0, prefix.size(), prefix) != 0) continue;
        const pid_t owner = ownerNamed(name.substr(prefix.size()));
        if (owner == 0) continue;
        const std::string path = entry.path().string();
        std::string base = path;
        // A journal is judged by its main file: "x-4242-wal" is still in use while "x-4242" is
        // registered.
        for (const char* suffix : kJournals) {
            const std::string s = suffix;
            if (base.size() > s.size() && base.compare(base.size() - s.size(), s.size(), s) == 0) base.resize(base.size() - s.size());
        }
        // This process is plainly alive, so for its own files the table decides instead of the
        // process check.
        const bool orphan = owner == self ? !isRegistered(base) : processIsGone(owner);
        // lstat looks at the entry itself, so a symbolic link is not a regular file here and
        // stays.
        struct stat status {};
        if (!orphan || ::lstat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode) ||
            status.st_uid != ::geteuid()) {
            continue;
        }
        if (::unlink(path.c_str()) == 0) {
            engine::Log::writef("store: removed %s, left by a run that was stopped", path.c_str());
            ++removed;
        }
    }
    return removed;
}

}  // namespace posix
