/*
 * Numbers all runs of a batch from 0 and plays them, on the calling thread or on workers. A number
 * alone gives profile, seed and left-out bait, so workers share little more than a counter for the
 * next run and a map of finished ones, both under one mutex. The calling thread takes results out
 * of the map in number order and passes them on; advancing its own counter lets the workers go
 * further. The batch's fields are read without the lock, so they must not change while run is
 * going.
 */
#include "sim/sim_batch.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

std::size_t SimBatch::runCount() const {
    const std::size_t perSeed = withoutEachBait ? 1 + kBaitKinds : 1;
    return profiles.size() * static_cast<std::size_t>(std::max(seeds, 0)) * perSeed;
}

BatchRun SimBatch::describe(std::size_t index) const {
    const std::size_t perSeed = withoutEachBait ? 1 + kBaitKinds : 1;
    // The index must be below runCount(), which also rules out a division by zero seeds.
    const std::size_t perProfile = static_cast<std::size_t>(seeds) * perSeed;
    BatchRun run;
    // With 10 seeds and 6 runs a seed, index 75 is profile 1, seed firstSeed + 2 and, from 75 % 6
    // = 3, bait kind 2 left out.
    run.profile = index / perProfile;
    run.seed = firstSeed + static_cast<std::uint32_t>(index % perProfile / perSeed);
    run.withoutBait = static_cast<int>(index % perSeed) - 1;
    return run;
}

SimResult SimBatch::play(const BatchRun& run) const {
    SimSetup setup;
    setup.profile = profiles[run.profile];
    setup.days = days;
    setup.seed = run.seed;
    setup.start = start;
    setup.prepareStore = prepareStore;
    if (run.withoutBait >= 0) setup.baitLeftOut[static_cast<std::size_t>(run.withoutBait)] = true;
    return TankSimulation(setup).run();
}

void SimBatch::run(const std::function<void(const BatchRun&, SimResult&&)>& take,
                   const std::function<void(std::size_t, std::size_t)>& progress) const {
    const std::size_t total = runCount();
    const auto report = [&](std::size_t done) {
        if (progress) progress(done, total);
    };
    // hardware_concurrency may return 0 when the number is not known.
    const std::size_t processors = std::max(1u, std::thread::hardware_concurrency());
    const std::size_t threads = std::min<std::size_t>(jobs > 0 ? static_cast<std::size_t>(jobs) : processors, total);
    if (threads <= 1) {
        for (std::size_t i = 0; i < total; ++i) {
            const BatchRun run = describe(i);
            take(run, play(run));
            report(i + 1);
        }
        return;
    }

    // Workers take runs in order, but never more than a few ahead of the one handed over next,
    // so that finished runs waiting for an earlier one stay few.
    const std::size_t ahead = threads * 2;
    std::mutex mutex;
    std::condition_variable changed;
    std::map<std::size_t, SimResult> finished;
    std::size_t nextToTake = 0;
    std::size_t nextToHand = 0;
    const auto work = [&] {
        for (;;) {
            std::size_t index = 0;
            {
                std::unique_lock lock(mutex);
                // With 4 threads, ahead is 8: while run 10 is next to be handed over, runs up to
                // 17 may start.
                changed.wait(lock, [&] { return nextToTake >= total || nextToTake < nextToHand + ahead; });
                if (nextToTake >= total) return;
                index = nextToTake++;
            }
            // Played without the lock, or the workers would wait for each other.
            SimResult result = play(describe(index));
            const std::lock_guard lock(mutex);
            finished.emplace(index, std::move(result));
            changed.notify_all();
        }
    };
    std::vector<std::thread> workers;
    for (std::size_t t = 0; t < threads; ++t) workers.emplace_back(work);
    while (nextToHand < total) {
        SimResult result;
        {
            std::unique_lock lock(mutex);
            if (!changed.wait_for(lock, std::chrono::milliseconds(200),
                                  [&] { return finished.count(nextToHand) > 0; })) {
                // Counted before unlocking, since workers add to finished.
                const std::size_t done = finished.size() + nextToHand;
                lock.unlock();
                report(done);
                continue;
            }
            const auto entry = finished.find(nextToHand);
            result = std::move(entry->second);
            finished.erase(entry);
        }
        // take runs without the lock, and nextToHand moves on only afterwards, so a slow take
        // holds the workers back.
        take(describe(nextToHand), std::move(result));
        {
            const std::lock_guard lock(mutex);
            ++nextToHand;
            changed.notify_all();
        }
    }
    for (std::thread& worker : workers) worker.join();
    report(total);
}
