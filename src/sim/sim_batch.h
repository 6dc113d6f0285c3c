#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "sim/sim_report.h"

// Every profile played by every seed: the runs are independent, so they go side by side on
// threads, each with a tank and an engine of its own.
struct SimBatch {
    std::vector<PlayerProfile> profiles;
    int days = 30;
    int seeds = 1;
    std::uint32_t firstSeed = 1;
    std::int64_t start = SimSetup::kDefaultStart;
    // Threads to use; 1 plays every run on the calling thread (also where a second thread cannot
    // run at all), 0 one per processor.
    int jobs = 0;

    // Called on the calling thread after runs finish, with how many have and how many there are.
    std::vector<ProfileRuns> run(const std::function<void(std::size_t done, std::size_t total)>& progress = {}) const;
};
