// The balance simulator's speed: a year and a month of one player on one core, and a batch over
// all cores. The budget: a 365-day run of one profile and one seed in at most 0.1 s, the median of
// BM_SimulateAYearOfOneProfile. BM_SimulateAYearOfOneProfileEveryFrame plays the same year
// stepping all 60 frames of every visit second; its "speedup" is how many times longer that takes
// than jumping between the frames where something happens. Most of a year's time goes to the
// game's draws (each seeds a fresh Mersenne Twister) and to saving the tank, which both ways do
// alike, so the ratio stays small.
#include <chrono>
#include <cstdint>

#include <benchmark/benchmark.h>

#include "engine/log.h"
#include "sim/player_profile.h"
#include "sim/sim_batch.h"
#include "sim/tank_simulation.h"

namespace {

constexpr int kDays = 30;
constexpr int kYear = 365;

SimResult playYear(const PlayerProfile& profile, std::uint32_t seed, bool everyFrame) {
    SimSetup setup;
    setup.profile = profile;
    setup.days = kYear;
    setup.seed = seed;
    setup.everyFrame = everyFrame;
    return TankSimulation(setup).run();
}

// A year of each built-in profile, jumping from event to event as `daphnia sim` does.
void BM_SimulateAYearOfOneProfile(benchmark::State& state) {
    engine::Log::setEcho(false);
    const PlayerProfile& profile = PlayerProfiles::builtIn()[static_cast<std::size_t>(state.range(0))];
    state.SetLabel(profile.name);
    std::uint32_t seed = 1;
    for (auto _ : state) benchmark::DoNotOptimize(playYear(profile, seed++, false).visits);
    engine::Log::setEcho(true);
}
BENCHMARK(BM_SimulateAYearOfOneProfile)->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The same year stepped every frame, 60 a second, as the simulator once did; "speedup" is how many
// times longer it takes than jumping (timed here once, for the same profile and seed).
void BM_SimulateAYearOfOneProfileEveryFrame(benchmark::State& state) {
    engine::Log::setEcho(false);
    const PlayerProfile& profile = PlayerProfiles::builtIn()[static_cast<std::size_t>(state.range(0))];
    state.SetLabel(profile.name);
    double stepped = 0.0;
    double jumped = 0.0;
    std::uint32_t seed = 1;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(playYear(profile, seed, true).visits);
        const auto t1 = std::chrono::steady_clock::now();
        state.PauseTiming();
        const auto t2 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(playYear(profile, seed, false).visits);
        jumped += std::chrono::duration<double>(std::chrono::steady_clock::now() - t2).count();
        stepped += std::chrono::duration<double>(t1 - t0).count();
        state.ResumeTiming();
        ++seed;
    }
    state.counters["speedup"] = jumped > 0.0 ? stepped / jumped : 0.0;
    engine::Log::setEcho(true);
}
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
