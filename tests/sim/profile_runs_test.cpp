// What the runs of a profile come to: percentiles over the seeds, the days by which the picture
// book was complete, the coin limit and the income until it, and the runs paired without a bait.
#include <vector>

#include <gtest/gtest.h>

#include "sim/profile_runs.h"

namespace {

TEST(ProfileRunsTest, PercentilesTakeTheValueAtThatRank) {
    const struct {
        std::vector<int> values;
        int p10, median, p90;
    } cases[] = {
        {{7}, 7, 7, 7},
        {{1, 2}, 1, 2, 2},
        {{5, 1, 4, 2, 3, 10, 9, 8, 7, 6}, 2, 6, 10},
        {{3, 3, 3, 1}, 1, 3, 3},
        {{}, 0, 0, 0},
    };
    for (const auto& c : cases) {
        Distribution distribution;
        for (const int value : c.values) distribution.add(value);
        EXPECT_EQ(distribution.percentile(0.1), c.p10) << c.values.size();
        EXPECT_EQ(distribution.percentile(0.5), c.median) << c.values.size();
        EXPECT_EQ(distribution.percentile(0.9), c.p90) << c.values.size();
    }
}

// A run of `days` days earning `perDay` a day, with every kind seen on `bookDay` (0-based; -1
// leaves kind 60 unseen), reaching the coin limit on `limitDay` (or -1).
SimResult run(int days, int perDay, int bookDay, int limitDay) {
    SimResult result;
    result.firstSeenDay.fill(0);
    result.firstSeenDay[60] = bookDay;
    for (int day = 0; day < days; ++day) {
        DayRecord record;
        record.day = day;
        record.earned = limitDay >= 0 && day > limitDay ? 0 : perDay;
        record.coins = limitDay >= 0 && day >= limitDay ? 999999 : perDay * (day + 1);
        record.kindsFound = bookDay >= 0 && day >= bookDay ? 61 : 60;
        result.days.push_back(record);
        result.earned += record.earned;
    }
    result.coinLimitDay = limitDay;
    return result;
}

TEST(ProfileRunsTest, SeedsThatNeverGetThereCountAsLaterThanTheLastDay) {
    ProfileRuns runs(PlayerProfile{}, 10);
    runs.add(run(10, 100, 2, -1));
    runs.add(run(10, 100, 5, -1));
    runs.add(run(10, 100, -1, -1));
    EXPECT_EQ(runs.bookComplete().percentile(0.1), 3);
    EXPECT_EQ(runs.bookComplete().percentile(0.5), 6);
    EXPECT_EQ(runs.bookComplete().percentile(0.9), 11);
    EXPECT_EQ(runs.kindsAtEnd().percentile(0.5), 61);
    EXPECT_EQ(runs.foundBy(60), 2);
    EXPECT_EQ(runs.firstSeen(60).percentile(0.5), 6);
    EXPECT_DOUBLE_EQ(runs.mean(&DayTotals::coins, 0), 100.0);
}

// A seed at the limit from its fourth day earns nothing after it: its income counts only the
// days until then, so the days at the limit do not water it down.
TEST(ProfileRunsTest, IncomeIsCountedUntilTheCoinLimit) {
    ProfileRuns runs(PlayerProfile{}, 10);
    runs.add(run(10, 4000, 0, 3));
    runs.add(run(10, 1000, 0, -1));
    EXPECT_EQ(runs.coinLimitDay().count(), 1);
    EXPECT_EQ(runs.coinLimitDay().percentile(0.5), 4);
    EXPECT_DOUBLE_EQ(runs.earnedPerDayBeforeLimit(), (4 * 4000.0 + 10 * 1000.0) / 14.0);

    // The same seed without a bait: the differences are summed per pair.
    runs.addWithoutBait(2, run(10, 900, -1, -1));
    const BaitPairing& pairing = runs.withoutBait(2);
    EXPECT_EQ(pairing.pairs, 1);
    EXPECT_EQ(pairing.coins, 10000 - 9000);
    EXPECT_EQ(pairing.earned, 10000 - 9000);
    EXPECT_EQ(pairing.kinds, 1);
}

}  // namespace
