#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "sim/tank_simulation.h"

// One finished run of a batch.
struct BatchRun {
    std::size_t profile = 0;
    std::uint32_t seed = 0;
    // -1 for the profile as it is; else the bait kind (0 to 4) left out, the same seed again.
    int withoutBait = -1;
};

// Every profile played by every seed: the runs are independent, so they go side by side on
// threads, each with a tank and an engine of its own. The results are handed over one by one
// in a fixed order (profile, then seed, then the runs without each bait), and only a few runs
// are ever held at once, however many there are.
struct SimBatch {
    static constexpr int kBaitKinds = kSimBaitKinds;

    std::vector<PlayerProfile> profiles;
    int days = 30;
    int seeds = 1;
    std::uint32_t firstSeed = 1;
    std::int64_t start = SimSetup::kDefaultStart;
    // Also play each seed once without each bait kind, to pair with it.
    bool withoutEachBait = false;
    // The saved game every run starts from (nothing: a new game).
    std::function<void(engine::Store&)> prepareStore;
    // Threads to use; 1 plays every run on the calling thread (also where a second thread cannot
    // run at all), 0 one per processor.
    int jobs = 0;

    std::size_t runCount() const;

    // `take` gets each run in order on the calling thread; `progress` is called now and then with
    // how many runs are done and how many there are.
    void run(const std::function<void(const BatchRun&, SimResult&&)>& take,
             const std::function<void(std::size_t done, std::size_t total)>& progress = {}) const;

private:
    BatchRun describe(std::size_t index) const;
    SimResult play(const BatchRun& run) const;
};
