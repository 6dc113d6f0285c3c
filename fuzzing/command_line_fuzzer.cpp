// Any words given to the player: the command line answers a mode with its options, or what is
// wrong, and never crashes.
//
// The input is a list of words split at NUL bytes (no real argument can hold one). A word
// "=NAME=VALUE" sets an environment variable instead, so the environment's settings are tried
// together with the flags that override them.

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "desktop/command_line.h"
#include "desktop/subcommands.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> words;
    std::map<std::string, std::string> variables;
    std::size_t start = 0;
    while (start <= input.size()) {
        std::size_t stop = input.find('\0', start);
        if (stop == std::string::npos) stop = input.size();
        const std::string word = input.substr(start, stop - start);
        const std::size_t equals = word.find('=', 1);
        if (word.size() > 1 && word[0] == '=' && equals != std::string::npos) {
            variables[word.substr(1, equals - 1)] = word.substr(equals + 1);
        } else if (!(stop == input.size() && word.empty() && !words.empty())) {
            words.push_back(word);
        }
        start = stop + 1;
    }
    const desktop::Environment environment = [&variables](const std::string& name) -> std::optional<std::string> {
        const auto found = variables.find(name);
        if (found == variables.end()) return std::nullopt;
        return found->second;
    };

    const desktop::ParsedCommandLine parsed = desktop::parseCommandLine(words, environment, "Resources");
    if (!parsed.commandLine) {
        fuzzCheck(!parsed.error.empty(), "a refused command line says why");
        return 0;
    }
    const desktop::CommandLine& line = *parsed.commandLine;
    const desktop::Options& options = line.options;
    fuzzCheck(!options.assets.empty(), "there is always an assets folder");
    if (line.mode == desktop::CommandLine::Mode::Subcommand) {
        fuzzCheck(desktop::findSubcommand(line.subcommand) != nullptr, "a subcommand is one the player has");
    }
    if (line.mode == desktop::CommandLine::Mode::Play) {
        fuzzCheck(!options.headless || options.script, "--headless comes with a script");
        fuzzCheck(!options.clockStart || options.script, "--clock-start comes with a script");
        fuzzCheck(!options.script || !options.script->empty(), "a script is a file name");
        fuzzCheck(!options.dataDirectory || !options.dataDirectory->empty(), "a data directory is a name");
    }
    return 0;
}
