/*
 * Measures the SQLite store three ways: one integer write per round, 200 writes per round inside a
 * StoreBatch, and a read of one key. Each benchmark opens its store in a temporary directory of
 * its own, emptied before and removed after. The two write benchmarks also take the clock around
 * every round and publish the middle value as the counter median_us.
 */
#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "platform/sqlite/sqlite_store.h"

namespace {

// A data directory of its own for one benchmark run.
class BenchDirectory {
public:
    // The process id keeps two runs started at the same time apart: "single" in process 4321 gives
    // daphnia-store-bench-single-4321.
    explicit BenchDirectory(const char* name)
        : path_(std::filesystem::temp_directory_path() /
                (std::string("daphnia-store-bench-") + name + "-" + std::to_string(::getpid()))) {
        // Clears what an earlier process with the same id may have left behind; the constructor
        // itself creates no directory.
        std::filesystem::remove_all(path_);
    }
    ~BenchDirectory() { std::filesystem::remove_all(path_); }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// The median time of one iteration, in microseconds, next to Google Benchmark's mean.
class IterationTimes {
public:
    void add(std::chrono::steady_clock::duration time) { times_.push_back(time); }
    // Reorders times_ in place, so the order of the rounds is lost. With an even count it takes
    // the upper of the two middle values: 1, 2, 3 and 9 give index 2, thus 3.
    double medianMicroseconds() {
        if (times_.empty()) return 0.0;
        std::nth_element(times_.begin(), times_.begin() + static_cast<long>(times_.size() / 2),
                         times_.end());
        return std::chrono::duration<double, std::micro>(times_[times_.size() / 2]).count();
    }

private:
    std::vector<std::chrono::steady_clock::duration> times_;
};

// One committed write, as the game scene does after every change of its coins.
void BM_StoreSingleWrite(benchmark::State& state) {
    // Declared before the store, so the store is destroyed first and its files are removed
    // afterwards.
    BenchDirectory directory("single");
    sqlite::SqliteStore store(directory.path());
    IterationTimes times;
    std::int32_t coins = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        // The counter grows every round, so no write repeats the value already stored.
        store.setInt("POSSESS_COIN", ++coins);
        times.add(std::chrono::steady_clock::now() - start);
    }
    state.counters["median_us"] = times.medianMicroseconds();
}
BENCHMARK(BM_StoreSingleWrite)->Unit(benchmark::kMicrosecond);

// A batch of 200 writes, about the size of the tank save.
void BM_StoreBatchOf200(benchmark::State& state) {
    BenchDirectory directory("batch");
    sqlite::SqliteStore store(directory.path());
    std::vector<std::string> keys;
    // The keys are built ahead of the loop to keep string building out of the measured time.
    for (int i = 0; i < 200; ++i) keys.push_back("WF" + std::to_string(i) + "_PROBABILITY");
    IterationTimes times;
    std::int32_t round = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        ++round;
        {
            // The inner scope destroys the batch before the second clock reading, so the work done
            // at its end is counted too.
            engine::StoreBatch batch(store);
            for (const std::string& key : keys) store.setInt(key, round);
        }
        times.add(std::chrono::steady_clock::now() - start);
    }
    state.counters["median_us"] = times.medianMicroseconds();
}
BENCHMARK(BM_StoreBatchOf200)->Unit(benchmark::kMicrosecond);

// A read, served from memory.
void BM_StoreRead(benchmark::State& state) {
    BenchDirectory directory("read");
    sqlite::SqliteStore store(directory.path());
    for (int i = 0; i < 500; ++i) store.setInt("WF" + std::to_string(i) + "_REGISTER_NUM", i);
    const std::string key = "WF250_REGISTER_NUM";
    for (auto _ : state) benchmark::DoNotOptimize(store.getInt(key));
}
BENCHMARK(BM_StoreRead);

}  // namespace
