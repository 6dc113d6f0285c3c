/*
 * Chooses one folder path on the first call and returns that same path afterwards; the folder
 * itself isn't created here.
 */
#include "fuzz_scratch.h"

#include <cstdlib>
#include <string>
#include <system_error>

#include <unistd.h>

const std::filesystem::path& fuzzScratchDirectory() {
    static const std::filesystem::path directory = [] {
        std::error_code error;
        // The folder can exist yet refuse writes, so both are tested.
        const bool memory = std::filesystem::is_directory("/dev/shm", error) && ::access("/dev/shm", W_OK) == 0;
        const std::filesystem::path parent = memory ? std::filesystem::path("/dev/shm") : std::filesystem::temp_directory_path();
        // The process id keeps parallel runs apart.
        auto path = parent / ("daphnia-fuzz-" + std::to_string(::getpid()));
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(fuzzScratchDirectory(), ignored);
        });
        return path;
    }();
    return directory;
}
