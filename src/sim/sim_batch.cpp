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
    // `all` keeps its size from here on, so the results the jobs point at stay where they are.
    const std::size_t seedCount = seeds > 0 ? static_cast<std::size_t>(seeds) : 0;
    std::vector<ProfileRuns> all(profiles.size());
    std::vector<Job> toRun;
    for (std::size_t p = 0; p < profiles.size(); ++p) {
        all[p].profile = profiles[p];
        all[p].results.resize(seedCount);
        for (std::size_t s = 0; s < seedCount; ++s) {
            const std::uint32_t seed = firstSeed + static_cast<std::uint32_t>(s);
            all[p].seeds.push_back(seed);
            toRun.push_back({p, seed, &all[p].results[s]});
        }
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
