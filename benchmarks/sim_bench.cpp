// The balance simulator's speed: a month of one player on one core, and a batch over all cores.
// The budget: a 30-day run of one profile and one seed in at most 1 s (2.6 million times real
// time); read it off "simulated_per_second".
#include <cstdint>

#include <benchmark/benchmark.h>

#include "engine/log.h"
#include "sim/player_profile.h"
#include "sim/sim_batch.h"
#include "sim/tank_simulation.h"

namespace {

constexpr int kDays = 30;

void BM_SimulateThirtyDaysOfOneProfile(benchmark::State& state) {
    engine::Log::setEcho(false);
    const PlayerProfile& profile = PlayerProfiles::builtIn()[static_cast<std::size_t>(state.range(0))];
    state.SetLabel(profile.name);
    std::int64_t simulated = 0;
    std::uint32_t seed = 1;
    for (auto _ : state) {
        SimSetup setup;
        setup.profile = profile;
        setup.days = kDays;
        setup.seed = seed++;
        simulated += TankSimulation(setup).run().simulatedSeconds;
    }
    state.counters["simulated_per_second"] = benchmark::Counter(static_cast<double>(simulated), benchmark::Counter::kIsRate);
    engine::Log::setEcho(true);
}
BENCHMARK(BM_SimulateThirtyDaysOfOneProfile)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

// 100 seeds of 30 days of two profiles, side by side on every processor.
void BM_SimulateHundredSeedsOfTwoProfilesOnAllCores(benchmark::State& state) {
    engine::Log::setEcho(false);
    SimBatch batch;
    batch.profiles = {*PlayerProfiles::findBuiltIn("commuter"), *PlayerProfiles::findBuiltIn("collector")};
    batch.days = kDays;
    batch.seeds = 100;
    std::int64_t simulated = 0;
    for (auto _ : state) {
        for (const ProfileRuns& runs : batch.run()) {
            for (const SimResult& result : runs.results) simulated += result.simulatedSeconds;
        }
    }
    state.counters["simulated_per_second"] = benchmark::Counter(static_cast<double>(simulated), benchmark::Counter::kIsRate);
    engine::Log::setEcho(true);
}
BENCHMARK(BM_SimulateHundredSeedsOfTwoProfilesOnAllCores)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

}  // namespace
