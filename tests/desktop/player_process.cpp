/*
 * Runs programs for the desktop tests through the system shell and hands back their exit status
 * and output. A command is put together from an unquoted prefix and quoted words, with its output
 * sent to two temporary files that are read back and removed. The player is started the same way,
 * after the words of the build's launcher.
 */
#include "desktop/player_process.h"

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

#include <sys/wait.h>
#include <unistd.h>

namespace desktop_testing {

namespace {

// Single quotes keep the shell from reading anything inside them, except a single quote. That one
// closes the quotes, is written escaped and opens them again: it's becomes 'it'\''s'.
std::string quoted(const std::string& word) {
    std::string out = "'";
    for (const char c : word) {
        if (c == '\'') {
            out += "'\\''";
        } else {
            out += c;
        }
    }
    return out + "'";
}

std::string slurp(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace

ProcessResult runCommand(const std::string& prefix, const std::vector<std::string>& words) {
    // The process id keeps test programs running side by side apart, and the atomic counter does
    // so for calls within one program.
    static std::atomic<int> counter{0};
    const auto base = std::filesystem::temp_directory_path() /
                      ("daphnia-process-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::string command = prefix;
    for (const std::string& word : words) command += " " + quoted(word);
    // Input comes from /dev/null, so a program that reads it gets end of file and does not wait
    // for a terminal.
    command += " >" + quoted(base.string() + ".out") + " 2>" + quoted(base.string() + ".err") + " </dev/null";
    const int raw = std::system(command.c_str());
    ProcessResult result;
    // The exit code is only defined after a normal exit; otherwise the status is -1.
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    result.out = slurp(base.string() + ".out");
    result.err = slurp(base.string() + ".err");
    std::filesystem::remove(base.string() + ".out");
    std::filesystem::remove(base.string() + ".err");
    return result;
}

std::vector<std::string> programCommand(const std::string& program) {
    std::vector<std::string> words;
    // Split at white space, so an empty launcher adds no words and one argument of it cannot
    // contain a space.
    std::istringstream launcher(DAPHNIA_PROGRAM_LAUNCHER);
    for (std::string word; launcher >> word;) words.push_back(word);
    words.push_back(program);
    return words;
}

ProcessResult runPlayer(const std::vector<std::string>& words, const std::string& prefix) {
    std::vector<std::string> all = programCommand(DAPHNIA_PLAYER);
    all.insert(all.end(), words.begin(), words.end());
    return runCommand(prefix, all);
}

}  // namespace desktop_testing
