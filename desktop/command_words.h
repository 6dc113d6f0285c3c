#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

namespace desktop {

// The player and each of its tools read their words with CLI11, the same way: "--name VALUE" and
// "--name=VALUE" alike, flags anywhere among the words, the last of a repeated value flag counts
// (a flag made to collect, such as sim's --profile, keeps them all), and help is each command's
// own --help. A command sets its App up with this, then adds its flags and positional words.
void prepareApp(CLI::App& app);

// Adds a flag that takes no value: "--force=yes" is refused rather than read as false.
CLI::Option* addSwitch(CLI::App& app, const std::string& name, bool& value, const std::string& about);

// Reads the words into the app's options. Answers "" when they fit, else what is wrong in one
// line: an unknown flag or word named, a flag without its value.
std::string readWords(CLI::App& app, const std::vector<std::string>& words);

// The same for an app whose first word that is not one of its flags ends them: that word and
// everything after it, and any flag it does not know, are handed back in `rest`, as given.
std::string readLeadingWords(CLI::App& app, const std::vector<std::string>& words, std::vector<std::string>& rest);

// A usage error as every command reports it: "daphnia COMMAND: REASON", then the command's usage
// lines. Answers the status of a usage error, 2.
int usageError(std::ostream& err, const std::string& command, const std::string& reason, const std::string& usage);

}  // namespace desktop
