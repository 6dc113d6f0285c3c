/*
 * Checks how TimeManager reads the clock, measures the distance to a moment and writes a moment as
 * a Japanese date. The tests run on the headless stage, whose clock starts at kStartTime and is
 * moved by hand. The date tests also depend on TZ, which belongs to the whole process, so they
 * hold a TimeZone object that restores it when the test ends.
 */
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "save/time_manager.h"
#include "support/headless_stage.h"

namespace {

// Sets the process's time zone for one test and puts the old one back.
class TimeZone {
public:
    explicit TimeZone(const char* zone) {
        // Copied into a string because a later setenv may overwrite the storage getenv points to.
        if (const char* old = std::getenv("TZ")) saved_ = old;
        set(zone);
    }
    ~TimeZone() {
        if (saved_) {
            set(saved_->c_str());
        } else {
            // An unset TZ goes back to unset, since an empty value would be a setting of its own.
            unsetenv("TZ");
            tzset();
        }
    }
    TimeZone(const TimeZone&) = delete;
    TimeZone& operator=(const TimeZone&) = delete;

    void set(const char* zone) {
        setenv("TZ", zone, 1);
        tzset();
    }

private:
    std::optional<std::string> saved_;
};

class TimeManagerTest : public testing_support::HeadlessTest {};

TEST_F(TimeManagerTest, NowIsTheEngineClock) {
    EXPECT_EQ(TimeManager::getNowTime(), testing_support::kStartTime);
    world().awayFor(90);
    EXPECT_EQ(TimeManager::getNowTime(), testing_support::kStartTime + 90);
}

TEST_F(TimeManagerTest, DiffIsTheDistanceEitherWay) {
    const std::int64_t now = testing_support::kStartTime;
    struct Case {
        std::int64_t t;
        std::int64_t distance;
    };
    // The distance has no sign. From now to the smallest int64 it does not fit the type, so the
    // largest int64 is expected.
    const Case cases[] = {
        {now - 3600, 3600},
        {now + 3600, 3600},  // the clock was set back
        {now, 0},
        {0, now},
        {std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max()},
    };
    for (const Case& c : cases) EXPECT_EQ(TimeManager::getTimeDiff(c.t), c.distance) << c.t;
}

TEST_F(TimeManagerTest, DateTextFollowsTheZoneAtTheMomentOfTheCall) {
    // 2016-03-04 23:30 UTC and 2016-03-05 02:00 UTC, on both sides of midnight somewhere.
    const std::int64_t lateOnTheFourth = 1457134200;
    const std::int64_t earlyOnTheFifth = 1457143200;
    struct Case {
        const char* zone;
        std::int64_t t;
        const char* text;
    };
    // POSIX zone signs run backwards: JST-9 is nine hours ahead, so 23:30 UTC is already 08:30 on
    // the 5th.
    const Case cases[] = {
        {"UTC0", lateOnTheFourth, "2016年3月4日"},
        {"JST-9", lateOnTheFourth, "2016年3月5日"},
        {"UTC0", earlyOnTheFifth, "2016年3月5日"},
        {"EST5", earlyOnTheFifth, "2016年3月4日"},
        {"UTC0", 2208988800, "2040年1月1日"},
        {"UTC0", 4133894400, "2100年12月31日"},
    };
    // One guard spans the loop, so saved_ keeps the zone from before the test.
    TimeZone zone("UTC0");
    for (const Case& c : cases) {
        zone.set(c.zone);
        EXPECT_EQ(TimeManager::convertTimeToString(c.t), c.text) << c.zone << " " << c.t;
    }
}

TEST_F(TimeManagerTest, DatesWithoutAFourDigitYearAreUnknown) {
    struct Case {
        std::int64_t t;
        const char* text;
    };
    // Years 1 to 9999 get a date, without leading zeros; -1 is an ordinary moment, not an error
    // mark.
    const Case cases[] = {
        {253402300799, "9999年12月31日"},
        {253402300800, "不明"},  // 10000-01-01
        {-62135596800, "1年1月1日"},
        {-62135596801, "不明"},  // the last second before the year 1
        {-1, "1969年12月31日"},
        {std::numeric_limits<std::int32_t>::min(), "1901年12月13日"},
        {std::numeric_limits<std::int64_t>::max(), "不明"},
        {std::numeric_limits<std::int64_t>::min(), "不明"},
        {std::numeric_limits<std::int64_t>::max() / 2, "不明"},
    };
    TimeZone zone("UTC0");
    for (const Case& c : cases) EXPECT_EQ(TimeManager::convertTimeToString(c.t), c.text) << c.t;
}

}  // namespace
