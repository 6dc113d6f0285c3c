#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace desktop_testing {

struct ProcessResult {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs a command line through the shell, the words quoted, with what it prints captured.
// `prefix` goes before it unquoted (environment settings, xvfb-run).
ProcessResult runCommand(const std::string& prefix, const std::vector<std::string>& words);

// The words that start a program of this build: the program itself, or the emulator and the
// program in a cross build.
std::vector<std::string> programCommand(const std::string& program);

// Runs the player binary the tests were built with.
ProcessResult runPlayer(const std::vector<std::string>& words, const std::string& prefix = "");

}  // namespace desktop_testing
