#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <vector>

#include "model/wf_catalogue.h"
#include "sim/tank_simulation.h"

// Whole numbers (days, kinds) added one per run, kept as a count per value: it takes as much
// memory as there are different values, however many runs add to it.
class Distribution {
public:
    void add(int value);
    std::int64_t count() const { return count_; }
    // The value at that share of the runs in rank order (0.5 the median, as the upper one of two);
    // 0 when nothing was added.
    int percentile(double share) const;

private:
    std::map<int, std::int64_t> counts_;
    std::int64_t count_ = 0;
};

// What one day came to over the seeds: sums, for means.
struct DayTotals {
    double coins = 0.0;
    double earned = 0.0;
    double caught = 0.0;
    double kindsFound = 0.0;
    double spentOnItems = 0.0;
    double spentOnBait = 0.0;
    double itemsOwned = 0.0;
    double itemsPlaced = 0.0;
    double baitSeconds = 0.0;
    double visits = 0.0;
};

// One bait kind's runs against the same seeds played without it: the sums of the differences
// (with minus without).
struct BaitPairing {
    std::int64_t pairs = 0;
    std::int64_t coins = 0;   // coins at the end
    std::int64_t earned = 0;  // coins earned by catches
    std::int64_t kinds = 0;   // kinds in the picture book at the end
};

// The runs of one profile, added one by one as they finish, and kept only as what they come to
// together: sums per day, and distributions over the seeds.
class ProfileRuns {
public:
    static constexpr int kBaitKinds = kSimBaitKinds;
    static constexpr int kEveryMonthKinds = 31;  // kinds 0 to 30; 31 to 60 come only in their months

    ProfileRuns(PlayerProfile profile, int days);

    // A run of the profile as it is.
    void add(const SimResult& result);
    // The same seed as the last added run, played without one bait kind.
    void addWithoutBait(int baitKind, const SimResult& result);

    const PlayerProfile& profile() const { return profile_; }
    int days() const { return days_; }
    std::int64_t seeds() const { return seeds_; }
    double mean(double DayTotals::*value, int day) const;

    // Days are 1 for the first; a run that never got there counts as days() + 1.
    const Distribution& bookComplete() const { return bookComplete_; }
    const Distribution& everyMonthComplete() const { return everyMonthComplete_; }
    const Distribution& kindsAtEnd() const { return kindsAtEnd_; }
    std::int64_t foundBy(int kind) const { return foundBy_[static_cast<std::size_t>(kind)]; }
    const Distribution& firstSeen(int kind) const { return firstSeen_[static_cast<std::size_t>(kind)]; }
    // Water fleas of the kind drawn while the tank was open, over all seeds, and the kind's mean
    // chance at those draws.
    std::int64_t spawned(int kind) const { return spawned_[static_cast<std::size_t>(kind)]; }
    double chancePerSpawn(int kind) const;
    // The day the coins reached the counter's limit, over the seeds that reached it.
    const Distribution& coinLimitDay() const { return coinLimitDay_; }
    // Coins earned a day until the limit was reached (over all days for a seed that never did).
    double earnedPerDayBeforeLimit() const;
    std::int64_t earned() const { return earned_; }
    std::int64_t visits() const { return visits_; }
    std::int64_t baitsUsed(int kind) const { return baitsUsed_[static_cast<std::size_t>(kind)]; }
    std::int64_t spentOnBait(int kind) const { return spentOnBait_[static_cast<std::size_t>(kind)]; }
    const BaitPairing& withoutBait(int kind) const { return withoutBait_[static_cast<std::size_t>(kind)]; }
    // Seeds in which the player bought an item, used a bait, wanted one, and could pay for one.
    std::int64_t seedsThatBought() const { return seedsThatBought_; }
    std::int64_t seedsThatBaited() const { return seedsThatBaited_; }
    std::int64_t seedsThatWantedBait() const { return seedsThatWantedBait_; }
    std::int64_t seedsThatCouldPayBait() const { return seedsThatCouldPayBait_; }

private:
    struct Ending {
        std::int32_t coins = 0;
        std::int64_t earned = 0;
        int kinds = 0;
    };
    static Ending endingOf(const SimResult& result);

    PlayerProfile profile_;
    int days_;
    std::int64_t seeds_ = 0;
    std::vector<DayTotals> dayTotals_;
    Distribution bookComplete_;
    Distribution everyMonthComplete_;
    Distribution kindsAtEnd_;
    std::array<std::int64_t, WF_Catalogue::kKindCount> foundBy_{};
    std::array<Distribution, WF_Catalogue::kKindCount> firstSeen_;
    std::array<std::int64_t, WF_Catalogue::kKindCount> spawned_{};
    std::array<double, WF_Catalogue::kKindCount> chances_{};
    std::int64_t spawnDraws_ = 0;
    Distribution coinLimitDay_;
    std::int64_t earnedBeforeLimit_ = 0;
    std::int64_t daysBeforeLimit_ = 0;
    std::int64_t earned_ = 0;
    std::int64_t visits_ = 0;
    std::array<std::int64_t, kBaitKinds> baitsUsed_{};
    std::array<std::int64_t, kBaitKinds> spentOnBait_{};
    std::array<BaitPairing, kBaitKinds> withoutBait_{};
    Ending lastEnding_;
    std::int64_t seedsThatBought_ = 0;
    std::int64_t seedsThatBaited_ = 0;
    std::int64_t seedsThatWantedBait_ = 0;
    std::int64_t seedsThatCouldPayBait_ = 0;
};
