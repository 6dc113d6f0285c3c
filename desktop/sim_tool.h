/*
 * Entry point and usage text of the sim tool. The function takes the words, options and two
 * streams that every tool in the subcommand table takes, and the table holds a pointer to it.
 */
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "desktop/command_line.h"

namespace desktop {

// Adjacent literals join into one string, so a line added here needs its own \n.
inline constexpr const char* kSimUsage =
    "  sim --profile NAME|FILE [--profile ...] [--days N] [--seeds K] [--json|--csv|--table]\n"
    "      [--plot FILE.png] [--jobs J] [--first-seed S] [--start EPOCH] [--from DIR|FILE]\n"
    "      [--without-each-bait] [--language ja|en]\n"
    "                        play the game's rules for players of given habits, as fast as\n"
    "                        the machine allows, and show coins and picture-book progress\n"
    "                        (`sim --help` explains, `sim --profiles` lists the built-in ones)\n";

// `daphnia sim ...`.
int runSimCommand(const std::vector<std::string>& arguments, const Options& options, std::ostream& out,
                  std::ostream& err);

}  // namespace desktop
