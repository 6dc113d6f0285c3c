#include "sim/sim_batch.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

std::vector<ProfileRuns> SimBatch::run(const std::function<void(std::size_t, std::size_t)>& progress) const {
    struct Job {
        std::size_t profile;
        std::uint32_t seed;
        SimResult* result;
    };
    std::vector<ProfileRuns> all(profiles.size());
    std::vector<Job> toRun;
    for (std::size_t p = 0; p < profiles.size(); ++p) {
        all[p].profile = profiles[p];
        for (int s = 0; s < seeds; ++s) all[p].seeds.push_back(firstSeed + static_cast<std::uint32_t>(s));
        all[p].results.resize(all[p].seeds.size());
    }
    for (std::size_t p = 0; p < all.size(); ++p) {
        for (std::size_t s = 0; s < all[p].seeds.size(); ++s) toRun.push_back({p, all[p].seeds[s], &all[p].results[s]});
    }

    std::atomic<std::size_t> next{0};
    std::atomic<std::size_t> done{0};
    // Plays the next run not yet taken; false when none is left.
    const auto playNext = [&] {
        const std::size_t i = next++;
        if (i >= toRun.size()) return false;
        SimSetup setup;
        setup.profile = profiles[toRun[i].profile];
        setup.days = days;
        setup.seed = toRun[i].seed;
        setup.start = start;
        *toRun[i].result = TankSimulation(setup).run();
        ++done;
        return true;
    };
    const auto report = [&] {
        if (progress) progress(done.load(), toRun.size());
    };

    const std::size_t processors = std::max(1u, std::thread::hardware_concurrency());
    const std::size_t threads =
        std::min<std::size_t>(jobs > 0 ? static_cast<std::size_t>(jobs) : processors, toRun.size());
    if (threads <= 1) {
        while (playNext()) report();
        return all;
    }
    std::vector<std::thread> workers;
    for (std::size_t t = 0; t < threads; ++t) {
        workers.emplace_back([&playNext] {
            while (playNext()) {
            }
        });
    }
    while (done.load() < toRun.size()) {
        report();
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    for (std::thread& worker : workers) worker.join();
    report();
    return all;
}
