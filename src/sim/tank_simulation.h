#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/store.h"
#include "model/wf_catalogue.h"
#include "sim/player_profile.h"

class TankRules;
class WaterFlea;

namespace engine {
class Engine;
class SettableClock;
}

// One simulated run: a profile played by one seed.
struct SimSetup {
    // 2027-01-01 00:00 UTC: a January, so the seasonal kinds of the first months can be found.
    static constexpr std::int64_t kDefaultStart = 1798761600;

    PlayerProfile profile;
    int days = 30;
    std::uint32_t seed = 1;
    // Midnight of the first day; visit times count from here.
    std::int64_t start = kDefaultStart;
    // Whether a start of the game passes the title, which asks for the month's event again.
    bool throughTitle = true;
    // Run on the fresh store before the first visit (a saved game to start from).
    std::function<void(engine::Store&)> prepareStore;
};

// What one day ended with.
struct DayRecord {
    int day = 0;
    std::int32_t coins = 0;
    std::int64_t earned = 0;
    int visits = 0;
    std::array<int, WF_Catalogue::kKindCount> caught{};
    int kindsFound = 0;
};

struct SimResult {
    std::vector<DayRecord> days;
    // The day each kind was first seen in the tank, or -1.
    std::array<int, WF_Catalogue::kKindCount> firstSeenDay{};
    int visits = 0;
    std::int64_t earned = 0;
    std::int64_t simulatedSeconds = 0;
    // Water fleas drawn by the spawn weights while the tank was open (not the catch-up's).
    std::array<std::int64_t, WF_Catalogue::kKindCount> spawnedKinds{};
    std::vector<engine::StoredValue> finalStore;
};

// Plays a profile on the game's own rules (TankRules, the population manager, items and bait)
// with an in-memory store, a settable clock and a seeded random source, and no scene: the
// frames of each visit step the same timers the tank view steps, 60 a second, and the clock
// moves one second every 60 frames as in a scripted run. Between visits the clock jumps.
//
// It makes its own engine, which becomes the engine of the calling thread for the run: one
// simulation per thread at a time.
class TankSimulation {
public:
    explicit TankSimulation(SimSetup setup);
    ~TankSimulation();
    TankSimulation(const TankSimulation&) = delete;
    TankSimulation& operator=(const TankSimulation&) = delete;

    SimResult run();

private:
    struct Visit {
        std::int64_t start;
        int seconds;
    };
    // An escape in flight, followed at the times the animation keeps; the entry is named by its
    // address and checked against what it was, since the tank may have dropped it meanwhile.
    struct Escape {
        WaterFlea* flea;
        int kind;
        std::int64_t rotTime;
        int cell;
        double elapsed = 0.0;
        int stage = 0;
    };

    std::vector<Visit> plan() const;
    void openGame(bool startOfApp);
    void play(int seconds, bool firstFrameStill);
    void look();
    void followEscapes(double dt);
    bool holds(const Escape& escape) const;
    void leave();
    void shop();
    void useBait();
    void closeDaysBefore(std::int64_t time, SimResult& result);

    SimSetup setup_;
    engine::SettableClock* clock_ = nullptr;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<TankRules> rules_;
    std::vector<Escape> escapes_;
    bool syringeBroken_ = false;
    std::int64_t frames_ = 0;
    std::int64_t earned_ = 0;
    std::array<std::int64_t, WF_Catalogue::kKindCount> spawned_{};
    // For the day records.
    int closedDays_ = 0;
    int visitsToday_ = 0;
    std::int64_t earnedAtLastClose_ = 0;
    std::array<int, WF_Catalogue::kKindCount> caughtAtLastClose_{};
};
