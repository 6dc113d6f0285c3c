/*
 * Checks time arithmetic at the limits of 64-bit seconds, and the conversion of such times to
 * local dates. Sums and distances must stop at the nearest limit instead of overflowing, which is
 * undefined for signed integers in C++. The settable clock has to follow the same rule when it
 * advances. Dates have a narrower range, and a time outside it yields an empty optional.
 */
#include <atomic>
#include <cstdint>
#include <limits>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/clock.h"
#include "support/emulation.h"

namespace {

constexpr std::int64_t kLatest = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kEarliest = std::numeric_limits<std::int64_t>::min();

TEST(TimeSums, StopAtTheEndsOfTheRangeAndAreExactInside) {
    struct Case {
        std::int64_t time, seconds, sum;
    };
    // The pairs around 14400 and 120 land exactly on a limit and then one second past it, which
    // must give the same result. Adding the two opposite limits fits the range and gives exactly
    // -1.
    const Case cases[] = {
        {1773144000, 14400, 1773158400},
        {kLatest, 1, kLatest},
        {kLatest - 14400, 14400, kLatest},
        {kLatest - 14400, 14401, kLatest},
        {kLatest, kLatest, kLatest},
        {kEarliest, -1, kEarliest},
        {kEarliest, kEarliest, kEarliest},
        {kEarliest, kLatest, -1},
        {kLatest, kEarliest, -1},
        {kEarliest + 120, -120, kEarliest},
        {kEarliest + 120, -121, kEarliest},
        {0, kEarliest, kEarliest},
        {-1, 0, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::addSeconds(c.time, c.seconds), c.sum) << c.time << " + " << c.seconds;
    }
}

TEST(TimeSums, DistancesStopAtTheEndsOfTheRange) {
    struct Case {
        std::int64_t from, to, distance;
    };
    // The range reaches one further below zero than above it. From 0 to the earliest time is
    // therefore exact, while from the earliest time to 0 is one too many and stops at the latest
    // value.
    const Case cases[] = {
        {1773144000, 1773147600, 3600},
        {1773147600, 1773144000, -3600},
        {1773144000, kEarliest, kEarliest},
        {1773144000, kLatest, kLatest - 1773144000},
        {kEarliest, kLatest, kLatest},
        {kLatest, kEarliest, kEarliest},
        {kEarliest, 0, kLatest},
        {-1, kLatest, kLatest},
        {0, kEarliest, kEarliest},
        {1, kEarliest, kEarliest},
        {kEarliest, kEarliest, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::secondsBetween(c.from, c.to), c.distance) << c.from << " to " << c.to;
    }
}

TEST(SettableClock, AdvancingStopsAtTheLatestTime) {
    engine::SettableClock clock(kLatest - 1);
    clock.advance(1);
    EXPECT_EQ(clock.now(), kLatest);
    clock.advance(1);
    EXPECT_EQ(clock.now(), kLatest);
    clock.advance(kLatest);
    EXPECT_EQ(clock.now(), kLatest);

    // Setting the clock may move it backwards, and advancing from the earliest time is exact
    // again.
    clock.set(kEarliest);
    clock.advance(60);
    EXPECT_EQ(clock.now(), kEarliest + 60);
}

TEST(LocalCalendar, TimesBeyondTheCalendarHaveNoDate) {
    // Even half the range lies over a hundred billion years away, more than a 32-bit year can
    // hold.
    for (const std::int64_t time : {kLatest, kEarliest, kLatest / 2, kEarliest / 2}) {
        EXPECT_FALSE(engine::localDateOf(time).has_value()) << time;
    }
    // -1 is an ordinary time here, the second before the 1970 epoch, and must not be taken for an
    // error value.
    for (const std::int64_t time : {std::int64_t{0}, std::int64_t{-1}, std::int64_t{1773144000},
                                    std::int64_t{std::numeric_limits<std::int32_t>::min()}}) {
        EXPECT_TRUE(engine::localDateOf(time).has_value()) << time;
    }
}

// The simulator asks for dates on several threads at once: each must get its own time's date,
// never one another thread asked for meanwhile.
TEST(LocalCalendar, ThreadsAskingAtOnceEachGetTheirOwnDate) {
    if (testing_support::kUnderEmulator) GTEST_SKIP() << testing_support::kThreadsHang;
    // Noon UTC on the 15th of two months apart, so that no time zone puts them in one month.
    const std::int64_t times[] = {1800014400, 1805112000, 1810382400, 1815652800};
    // The reference dates are worked out on one thread before any other starts. They differ in
    // month, so a date mixed up between threads shows.
    std::vector<engine::LocalDate> expected;
    for (const std::int64_t time : times) expected.push_back(*engine::localDateOf(time));
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < std::size(times); ++t) {
        // The index is captured by value because the loop goes on changing it. The rest may be
        // captured by reference, as every thread is joined before those variables go away.
        threads.emplace_back([&, t] {
            for (int n = 0; n < 2000; ++n) {
                const auto date = engine::localDateOf(times[t]);
                // Mismatches are only counted here; the single check follows once all threads have
                // finished.
                if (!date || date->month != expected[t].month || date->day != expected[t].day) ++wrong;
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(wrong.load(), 0);
}

}  // namespace
