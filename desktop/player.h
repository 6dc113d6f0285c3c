#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace desktop {

// The whole `daphnia` program: reads the words after its name, then plays the game in a
// window, runs a script, or runs a subcommand. Answers the exit status.
int runDaphnia(const std::vector<std::string>& words, std::ostream& out, std::ostream& err);

}  // namespace desktop
