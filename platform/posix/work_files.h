#pragma once

#include <filesystem>
#include <string>

namespace posix {

// The temporary files a command writes beside its real ones (the copy an export renames into
// place, the checked copy of a file being imported). Each is named with the process that owns
// it, so that what a killed process left behind can be told from what a running one is
// writing; a command stopped with Ctrl+C or SIGTERM removes its own before it ends.
class WorkFiles {
public:
    WorkFiles() = delete;

    // `prefix` followed by this process's id: "store.sqlite3.import-check-4242".
    static std::string nameFor(const std::string& prefix);

    // Registers a file being written; unregister it once it is renamed away or removed.
    static void add(const std::filesystem::path& file);
    static void remove(const std::filesystem::path& file);

    // From now on SIGINT and SIGTERM remove the registered files (and their journals), then end
    // the process as the signal would have.
    static void removeOnStopSignals();

    // Removes the files in `folder` named `prefix` + a process id (+ ".N", + a journal's suffix)
    // whose process is gone, or that this process made and no longer writes. Only regular files
    // of this user are touched. Answers how many were removed.
    static int removeLeftOvers(const std::filesystem::path& folder, const std::string& prefix);
};

}  // namespace posix
