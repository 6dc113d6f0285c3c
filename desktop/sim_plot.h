#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "sim/sim_report.h"

namespace desktop {

// Draws the picture book's completion and the coins over the days, one line per profile (the
// means over its seeds), into a PNG file. The coins go on a logarithmic scale, so that a player
// at the coin limit and one with a few hundred coins both show, with the limit marked. False,
// with the reason, when it cannot.
bool writeSimPlot(const std::vector<ProfileRuns>& all, const std::filesystem::path& file, std::string& error);

// False in a build made without cairo, whose writeSimPlot only says so.
bool canDrawSimPlots();

}  // namespace desktop
