#include "desktop/sim_plot.h"

namespace desktop {

// A build without cairo for its target (a cross build without the library) still simulates.
bool writeSimPlot(const std::vector<ProfileRuns>&, const std::filesystem::path&, std::string& error) {
    error = "this build of the player was made without cairo, which draws the plots";
    return false;
}

bool canDrawSimPlots() { return false; }

}  // namespace desktop
