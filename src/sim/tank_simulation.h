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

// The kinds of bait the shop of the tank view sells, cheapest (0) to dearest (4).
inline constexpr int kSimBaitKinds = 5;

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
    // Steps every frame of a visit, 60 a second, instead of jumping from one thing that happens
    // to the next. The results are the same; it is kept to measure the jumps against.
    bool everyFrame = false;
    // Bait kinds (0 cheapest to 4 dearest) the player never uses: to see what a kind brings.
    std::array<bool, kSimBaitKinds> baitLeftOut{};
};

// What one day ended with.
struct DayRecord {
    int day = 0;
    std::int32_t coins = 0;
    std::int64_t earned = 0;
    int visits = 0;
    std::array<int, WF_Catalogue::kKindCount> caught{};
    int kindsFound = 0;
    std::int64_t spentOnItems = 0;
    std::int64_t spentOnBait = 0;
    // Items bought so far, and those of them in the tank (one per family at most).
    int itemsOwned = 0;
    int itemsPlaced = 0;
    // Seconds of the day a bait was in force.
    std::int64_t baitSeconds = 0;
};

// What the player's rules did in a run: whether each ever acted, and whether what it waits
// for was ever the case.
struct RuleUse {
    int itemsBought = 0;
    int baitsUsed = 0;
    // A bait was due (none in force, and the shop bought out if the player waits for that).
    bool baitWanted = false;
    // ...and the coins would have paid for the cheapest bait the player uses.
    bool baitAffordable = false;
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
    // The summed chance of each kind over the draws of those spawns (its weight over all weights
    // at the draw), and how many draws there were (a full tank takes none of its draws in).
    std::array<double, WF_Catalogue::kKindCount> spawnChances{};
    std::int64_t spawnDraws = 0;
    // The day the coins first stood at the counter's limit, or -1.
    int coinLimitDay = -1;
    // Per bait kind: how often it was used, and the coins paid for it.
    std::array<int, kSimBaitKinds> baitsUsed{};
    std::array<std::int64_t, kSimBaitKinds> spentOnBait{};
    RuleUse rules;
    std::vector<engine::StoredValue> finalStore;
};

// Plays a profile on the game's own rules (TankRules, the population manager, items and bait)
// with an in-memory store, a settable clock and a seeded random source, and no scene. A visit
// runs at 60 frames a second as in a scripted run, the clock moving one second every 60
// frames; between visits the clock jumps.
//
// Most frames of a visit change nothing but the timers, so the run jumps from one frame where
// something happens to the next: a spawn, a minute tick, a look that can tap something, a step
// of an escape. It lands on the very frames the tank view would act on, with the timers'
// values those frames would have (they add a float sixtieth of a second each frame, and the
// thresholds are found by adding them the same way), so the results equal stepping each frame.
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
        // Frames with time in them since the tap.
        std::int64_t frames = 0;
        int stage = 0;
    };

    std::vector<Visit> plan() const;
    void openGame(bool startOfApp);
    void play(int seconds, bool returning);
    void playEveryFrame(int seconds, bool returning);
    void playByJumps(int seconds, bool returning);
    void noteSpawnChances();
    void countSpawn(int countBefore);
    void look();
    // Moves the escapes on by `frames` frames with time in them; true when one changed.
    bool followEscapes(std::int64_t frames);
    // Frames until the next escape reaches its next step.
    std::int64_t framesToNextEscapeStep() const;
    bool holds(const Escape& escape) const;
    void leave();
    void shop();
    void useBait();
    void noteCoins();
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
    std::array<double, WF_Catalogue::kKindCount> chances_{};
    std::int64_t draws_ = 0;
    // The tank's timers when the run jumps: frames with time in them since each last fired.
    std::int64_t spawnFrames_ = 0;
    std::int64_t minuteFrames_ = 0;
    // Something changed since the last look, so the next look may tap something.
    bool changed_ = true;
    int coinLimitDay_ = -1;
    std::array<int, kSimBaitKinds> baitsUsed_{};
    std::array<std::int64_t, kSimBaitKinds> spentOnBait_{};
    RuleUse ruleUse_;
    // Bait in force, as [start, end) spans of the clock, for the day records.
    std::vector<std::pair<std::int64_t, std::int64_t>> baitSpans_;
    // For the day records.
    int closedDays_ = 0;
    int visitsToday_ = 0;
    std::int64_t earnedAtLastClose_ = 0;
    std::array<int, WF_Catalogue::kKindCount> caughtAtLastClose_{};
    std::int64_t spentOnItems_ = 0;
    std::int64_t spentOnItemsAtLastClose_ = 0;
    std::int64_t spentOnBaitAtLastClose_ = 0;
};
