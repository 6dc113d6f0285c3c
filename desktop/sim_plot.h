#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "sim/sim_report.h"

namespace desktop {

// Draws the picture book's completion and the coins over the days, one line per profile (the
// means over its seeds), into a PNG file. False, with the reason, when it cannot.
bool writeSimPlot(const std::vector<ProfileRuns>& all, int days, const std::filesystem::path& file,
                  std::string& error);

// False in a build made without cairo, whose writeSimPlot only says so.
bool canDrawSimPlots();

}  // namespace desktop
