// The balance simulator's speed: a year and a month of one player on one core, and a batch over
// all cores. Two goals, which benchmarks/ratio_table.py shows with ./bench's figures: a 365-day
// run of one profile and one seed in at most 0.1 s (the median of BM_SimulateAYearOfOneProfile),
// and jumping between the frames where something happens at least 100 times quicker than
// stepping all 60 frames of every visit second (BM_SimulateAYearOfOneProfileEveryFrame, the same
// year, over it). Both ways do the game's own work alike (its draws, each from a freshly seeded
// Mersenne Twister, saving and restoring the tank at every visit, the catch-up after time away),
// and that work is what is left of a year once the frames are jumped over.
#include <cstdint>

#include <benchmark/benchmark.h>

#include "engine/log.h"
#include "sim/player_profile.h"
#include "sim/sim_batch.h"
#include "sim/tank_simulation.h"

namespace {

constexpr int kDays = 30;
constexpr int kYear = 365;

// A year of the built-in profile the benchmark's argument names, seed 1, played over and over:
// the same work in every round, so that the two ways of playing it compare round for round.
void playYears(benchmark::State& state, bool everyFrame) {
    engine::Log::setEcho(false);
    const PlayerProfile& profile = PlayerProfiles::builtIn()[static_cast<std::size_t>(state.range(0))];
    state.SetLabel(profile.name);
    for (auto _ : state) {
        SimSetup setup;
        setup.profile = profile;
        setup.days = kYear;
        setup.everyFrame = everyFrame;
        benchmark::DoNotOptimize(TankSimulation(setup).run().visits);
    }
    engine::Log::setEcho(true);
}

// A year of each built-in profile, jumping from event to event as `daphnia sim` does.
void BM_SimulateAYearOfOneProfile(benchmark::State& state) { playYears(state, false); }
BENCHMARK(BM_SimulateAYearOfOneProfile)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

// The same year stepped every frame, 60 a second, as the simulator once did. Once a round: a
// year stepped takes a tenth to a third of a second.
void BM_SimulateAYearOfOneProfileEveryFrame(benchmark::State& state) { playYears(state, true); }
BENCHMARK(BM_SimulateAYearOfOneProfileEveryFrame)->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->Iterations(1);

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
        batch.run([&simulated](const BatchRun&, SimResult&& result) { simulated += result.simulatedSeconds; });
    }
    state.counters["simulated_per_second"] = benchmark::Counter(static_cast<double>(simulated), benchmark::Counter::kIsRate);
    engine::Log::setEcho(true);
}
BENCHMARK(BM_SimulateHundredSeedsOfTwoProfilesOnAllCores)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

}  // namespace
