#pragma once

#include <filesystem>

// The folder a harness writes its files in, one for the process: in memory (/dev/shm) where the
// machine has it, as every run writes files and SQLite syncs them; else in the temporary folder.
// It is removed when the process ends.
const std::filesystem::path& fuzzScratchDirectory();
