#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "desktop/command_line.h"

namespace desktop {

// A word after the flags that runs a tool instead of the game. It answers the exit status.
struct Subcommand {
    const char* name;
    int (*run)(const std::vector<std::string>& arguments, const Options& options, std::ostream& out,
               std::ostream& err);
    // Its lines in the usage text.
    const char* usage;
};

const std::vector<Subcommand>& subcommands();
const Subcommand* findSubcommand(const std::string& name);

}  // namespace desktop
