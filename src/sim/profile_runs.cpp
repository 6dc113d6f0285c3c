/*
 * Folds finished runs of one profile into sums and counts, so that a SimResult can be dropped once
 * added. Distribution answers percentiles from a count per value, and ProfileRuns divides its sums
 * only when a mean is asked for. A bait comparison reads the ending left by the last add, so add
 * must come before the addWithoutBait calls of the same seed. Days in a SimResult count from 0,
 * with a negative day for never; the distributions here hold them counted from 1.
 */
#include "sim/profile_runs.h"

#include <algorithm>
#include <numeric>

void Distribution::add(int value) {
    ++counts_[value];
    ++count_;
}

int Distribution::percentile(double share) const {
    if (count_ == 0) return 0;
    // The rank counts from 0: four values at 0.5 give rank 2, the third smallest. The cap keeps a
    // share of 1.0 on the last value.
    const auto rank = std::min(count_ - 1, static_cast<std::int64_t>(share * static_cast<double>(count_)));
    std::int64_t below = 0;
    // The map is sorted by value; with 3 counted twice and 7 once, rank 1 gives 3 and rank 2 gives
    // 7.
    for (const auto& [value, count] : counts_) {
        below += count;
        if (below > rank) return value;
    }
    return counts_.rbegin()->first;
}

ProfileRuns::ProfileRuns(PlayerProfile profile, int days)
    : profile_(std::move(profile)), days_(days), dayTotals_(static_cast<std::size_t>(std::max(days, 0))) {}

namespace {

// The day (1 = the first) by which a run had seen kinds 0 to count-1, or days + 1.
int dayAllSeen(const SimResult& result, int count, int days) {
    int last = 0;
    for (int kind = 0; kind < count; ++kind) {
        const int day = result.firstSeenDay[static_cast<std::size_t>(kind)];
        // One missing kind settles it: over 30 days the answer is 31, which sorts after every real
        // day.
        if (day < 0) return days + 1;
        last = std::max(last, day);
    }
    return last + 1;
}

}  // namespace

ProfileRuns::Ending ProfileRuns::endingOf(const SimResult& result) {
    Ending ending;
    ending.earned = result.earned;
    // A run without days ends with 0 coins and 0 kinds.
    if (!result.days.empty()) {
        ending.coins = result.days.back().coins;
        ending.kinds = result.days.back().kindsFound;
    }
    return ending;
}

void ProfileRuns::add(const SimResult& result) {
    ++seeds_;
    for (std::size_t d = 0; d < dayTotals_.size() && d < result.days.size(); ++d) {
        const DayRecord& day = result.days[d];
        DayTotals& totals = dayTotals_[d];
        totals.coins += day.coins;
        totals.earned += static_cast<double>(day.earned);
        totals.caught += std::accumulate(day.caught.begin(), day.caught.end(), 0);
        totals.kindsFound += day.kindsFound;
        totals.spentOnItems += static_cast<double>(day.spentOnItems);
        totals.spentOnBait += static_cast<double>(day.spentOnBait);
        totals.itemsOwned += day.itemsOwned;
        totals.itemsPlaced += day.itemsPlaced;
        totals.baitSeconds += static_cast<double>(day.baitSeconds);
        totals.visits += day.visits;
    }
    bookComplete_.add(dayAllSeen(result, WF_Catalogue::kKindCount, days_));
    everyMonthComplete_.add(dayAllSeen(result, kEveryMonthKinds, days_));
    lastEnding_ = endingOf(result);
    kindsAtEnd_.add(lastEnding_.kinds);
    for (std::size_t kind = 0; kind < foundBy_.size(); ++kind) {
        const int day = result.firstSeenDay[kind];
        if (day >= 0) {
            ++foundBy_[kind];
            firstSeen_[kind].add(day + 1);
        }
        spawned_[kind] += result.spawnedKinds[kind];
        chances_[kind] += result.spawnChances[kind];
    }
    spawnDraws_ += result.spawnDraws;
    // Up to the day the limit was reached, that day included.
    const int limitDay = result.coinLimitDay;
    if (limitDay >= 0) coinLimitDay_.add(limitDay + 1);
    // A limit reached on day index 4 gives 5 days to count, indices 0 to 4.
    const std::size_t untilLimit = limitDay >= 0 ? static_cast<std::size_t>(limitDay) + 1 : result.days.size();
    for (std::size_t d = 0; d < untilLimit && d < result.days.size(); ++d) earnedBeforeLimit_ += result.days[d].earned;
    daysBeforeLimit_ += static_cast<std::int64_t>(std::min(untilLimit, result.days.size()));
    earned_ += result.earned;
    visits_ += result.visits;
    for (std::size_t kind = 0; kind < baitsUsed_.size(); ++kind) {
        baitsUsed_[kind] += result.baitsUsed[kind];
        spentOnBait_[kind] += result.spentOnBait[kind];
    }
    // A seed counts once here, however many items or baits it bought.
    if (result.rules.itemsBought > 0) ++seedsThatBought_;
    if (result.rules.baitsUsed > 0) ++seedsThatBaited_;
    if (result.rules.baitWanted) ++seedsThatWantedBait_;
    if (result.rules.baitAffordable) ++seedsThatCouldPayBait_;
}

void ProfileRuns::addWithoutBait(int baitKind, const SimResult& result) {
    if (baitKind < 0 || baitKind >= kBaitKinds) return;
    const Ending without = endingOf(result);
    BaitPairing& pairing = withoutBait_[static_cast<std::size_t>(baitKind)];
    ++pairing.pairs;
    pairing.coins += lastEnding_.coins - without.coins;
    pairing.earned += lastEnding_.earned - without.earned;
    pairing.kinds += lastEnding_.kinds - without.kinds;
}

double ProfileRuns::mean(double DayTotals::*value, int day) const {
    if (seeds_ == 0 || day < 0 || static_cast<std::size_t>(day) >= dayTotals_.size()) return 0.0;
    return dayTotals_[static_cast<std::size_t>(day)].*value / static_cast<double>(seeds_);
}

double ProfileRuns::chancePerSpawn(int kind) const {
    return spawnDraws_ > 0 ? chances_[static_cast<std::size_t>(kind)] / static_cast<double>(spawnDraws_) : 0.0;
}

double ProfileRuns::earnedPerDayBeforeLimit() const {
    // Pooled over the seeds, so longer stretches weigh more: 100 coins in 5 days and 900 in 30
    // give 1000 / 35, about 28.6.
    return daysBeforeLimit_ > 0 ? static_cast<double>(earnedBeforeLimit_) / static_cast<double>(daysBeforeLimit_) : 0.0;
}
