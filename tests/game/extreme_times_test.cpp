/*
 * Plays the tank view against a store holding times at the limits of 64-bit and 32-bit integers,
 * and checks flea count, bait label, rotting and what is saved on leaving. The loops over case
 * tables share one store and one clock, and leaving the view saves the tank. Each pass therefore
 * calls prepareTank() first, then stores the time under test, then starts the view. The last test
 * also moves the clock to such limits and sends the app to the background and back.
 */
#include <cstdint>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "app/app_delegate.h"
#include "game/game_fixture.h"
#include "model/wf_catalogue.h"
#include "save/save_data.h"
#include "support/headless_stage.h"

// Every stored time at the ends of both integer widths it may be kept in: the tank view reads it,
// runs through a minute tick, and is left again, with sane results (and, in the sanitized build,
// no undefined behaviour).
namespace {

using game_test::GameSceneTest;

constexpr std::int64_t kLatest = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kEarliest = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kTop32 = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t kBottom32 = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kNow = testing_support::kStartTime;

// A stored time: its value and whether it was written 64 bits wide or, by an older store, as a
// 32-bit integer.
struct StoredTime {
    bool wide;
    std::int64_t value;
};

// Names the case in the failure trace, for example "int -1" against "int64 -1", since the same
// value can have different results in the two widths.
std::string describe(const StoredTime& stored) {
    return std::string(stored.wide ? "int64 " : "int ") + std::to_string(stored.value);
}

class ExtremeTimesTest : public GameSceneTest {
protected:
    // Ten fleas leave twenty slots free, so a small catch-up (13 fleas) can be told apart from one
    // stopped by the full tank of 30.
    static constexpr int kFleasKept = 10;

    void SetUp() override {
        GameSceneTest::SetUp();
        skipFirstRunPopups();
    }

    // Call this after prepareTank(), which overwrites several of these keys. A narrow case needs a
    // value that fits 32 bits; otherwise the cast stores another number than describe() prints.
    void storeTime(const std::string& key, const StoredTime& stored) {
        if (stored.wide) {
            store().setInt64(key, stored.value);
        } else {
            store().setInt(key, static_cast<std::int32_t>(stored.value));
        }
    }

    // A saved tank of ten ordinary water fleas, none due to rot, no other time stored, and the
    // clock back at the start.
    void prepareTank() {
        world().clock().set(kNow);
        // All 30 slots are written, not just the ten in use, because leaving the view in the
        // previous case may have saved a full tank. The -1 empties slots 10 to 29, and the zero
        // replaces any deadline kept from that save.
        for (int slot = 0; slot < 30; ++slot) {
            store().setInt(SaveData::getExistanceKey(slot), slot < kFleasKept ? WF_KIND_NORMAL : -1);
            store().setInt64(SaveData::getRotKey(slot), 0);
        }
        store().setInt64(SaveKey::kExitTime, 0);
        store().setInt64(SaveKey::kBaitEndTime, 0);
    }

    // Enters the tank view and lives through one minute tick.
    void enterAndTick() {
        startGame();
        // One second more than a minute, so that the tick falls inside the run.
        world().runFor(61.0);
    }

    // Counts by kind because a rotten flea stays in the tank: rotting changes its kind, not the
    // total.
    int countOf(WF_KIND_ID kind) {
        int count = 0;
        for (const WaterFlea& flea : tank().getWFs()) count += flea.getMyId() == kind ? 1 : 0;
        return count;
    }
};

TEST_F(ExtremeTimesTest, ExitTimeCatchesUpAtMostAFullTank) {
    struct Case {
        StoredTime exit;
        int fleas;
    };
    // Zero stands for no exit time and adds nothing. An absence of 360 seconds adds three fleas
    // and one of 60 seconds adds none. Times in the future, negative times and times very long ago
    // all fill the tank to 30 and no further.
    const Case cases[] = {
        {{true, 0}, kFleasKept},
        {{false, 0}, kFleasKept},
        {{true, kNow - 360}, kFleasKept + 3},
        {{false, kNow - 360}, kFleasKept + 3},
        {{true, kNow - 60}, kFleasKept},
        {{true, kLatest}, 30},
        {{true, kEarliest}, 30},
        {{true, kLatest - 100}, 30},
        {{true, kEarliest + 100}, 30},
        {{true, -1}, 30},
        {{true, kTop32}, 30},
        {{true, kBottom32}, 30},
        {{false, kTop32}, 30},
        {{false, kBottom32}, 30},
        {{false, -1}, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(describe(c.exit));
        prepareTank();
        storeTime(SaveKey::kExitTime, c.exit);
        startGame();
        // Counted before the minute runs, so the number comes from the catch-up on entry alone.
        EXPECT_EQ(tank().getWFCount(), c.fleas);
        world().runFor(61.0);
        leaveGame();
        // Leaving replaces the stored time with the current one in 64 bits, whatever value or
        // width was there before.
        EXPECT_EQ(store().getInt64(SaveKey::kExitTime, 0), now());
    }
}

TEST_F(ExtremeTimesTest, BaitMinutesLeftRunFrom0ToTheLongestBait) {
    struct Case {
        StoredTime end;
        const char* shownAtStart;
        const char* shownAfterAMinute;
        bool iconAfterAMinute;
    };
    // The label is held between 0 and 120 minutes. An end 7260 seconds ahead is 121 minutes away,
    // so it shows 120 both before and after the tick, while 7200 drops to 119. Negative values
    // differ by width: a wide -1 is long past, but a narrow -1 read as unsigned is 4294967295, far
    // ahead. Likewise kBottom32 becomes 2147483648, one more than kTop32.
    const Case cases[] = {
        {{true, 0}, "あと\n0分", "あと\n0分", false},
        {{true, kNow + 600}, "あと\n10分", "あと\n9分", true},
        {{true, kNow + 7200}, "あと\n120分", "あと\n119分", true},
        {{true, kNow + 7260}, "あと\n120分", "あと\n120分", true},
        {{true, kNow + 86400 * 10}, "あと\n120分", "あと\n120分", true},
        {{true, kLatest}, "あと\n120分", "あと\n120分", true},
        {{true, kEarliest}, "あと\n0分", "あと\n0分", false},
        {{true, -1}, "あと\n0分", "あと\n0分", false},
        {{true, kTop32}, "あと\n120分", "あと\n120分", true},
        {{true, kBottom32}, "あと\n0分", "あと\n0分", false},
        {{false, kNow + 600}, "あと\n10分", "あと\n9分", true},
        {{false, kTop32}, "あと\n120分", "あと\n120分", true},
        // Cut to 32 bits, these were times after 2038.
        {{false, kBottom32}, "あと\n120分", "あと\n120分", true},
        {{false, -1}, "あと\n120分", "あと\n120分", true},
        {{false, 0}, "あと\n0分", "あと\n0分", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(describe(c.end));
        prepareTank();
        storeTime(SaveKey::kBaitEndTime, c.end);
        startGame();
        EXPECT_EQ(game().getBaitTimeLabel()->text(), c.shownAtStart);
        world().runFor(61.0);
        EXPECT_EQ(game().getBaitTimeLabel()->text(), c.shownAfterAMinute);
        // The icon goes with the label: fully opaque while minutes are left, invisible at zero.
        EXPECT_EQ(game().getBaitIcon()->opacity(), c.iconAfterAMinute ? 255 : 0);
        leaveGame();
        // Only applying a bait writes its end time.
        EXPECT_EQ(c.end.wide ? store().getInt64(SaveKey::kBaitEndTime, 7) : store().getInt(SaveKey::kBaitEndTime, 7),
                  c.end.value);
    }
}

TEST_F(ExtremeTimesTest, RotDeadlinesRotOnlyWhatIsDueAndAreWrittenAnew) {
    struct Case {
        StoredTime rot;
        bool rotten;
    };
    // A deadline is due from 1 up to and including kNow; one second later it is not. Zero means no
    // deadline, and negative values are not due in either width, unlike the narrow bait times
    // above.
    const Case cases[] = {
        {{true, 0}, false},
        {{true, 1}, true},
        {{true, kNow}, true},
        {{true, kNow + 1}, false},
        {{true, kLatest}, false},
        {{true, kEarliest}, false},
        {{true, -1}, false},
        {{true, kTop32}, false},
        {{true, kBottom32}, false},
        {{false, 1}, true},
        {{false, kNow}, true},
        {{false, kTop32}, false},
        {{false, kBottom32}, false},
        {{false, -1}, false},
        {{false, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(describe(c.rot));
        prepareTank();
        storeTime(SaveData::getRotKey(0), c.rot);
        startGame();
        // Checked before the minute runs, because the deadline kNow + 1 would pass during it.
        EXPECT_EQ(countOf(WF_KIND_ROT), c.rotten ? 1 : 0);
        EXPECT_EQ(tank().getWFCount(), kFleasKept);
        world().runFor(61.0);
        leaveGame();
        // The old deadline is not carried over: slot 0 gets a full lifetime from the moment of
        // leaving, even where the stored one was still far ahead.
        EXPECT_EQ(store().getInt64(SaveData::getRotKey(0), 0), now() + WF_Catalogue::kLifeSeconds);
    }
}

TEST_F(ExtremeTimesTest, DiscoveryDaysAreKeptAsStoredAndOnlyAnAbsentOneIsSet) {
    const StoredTime cases[] = {
        {true, kLatest}, {true, kEarliest}, {true, -1},    {true, kTop32},     {true, kBottom32},
        {false, kTop32}, {false, kBottom32}, {false, -1}, {true, 0},          {false, 0},
    };
    const std::string key = SaveData::getRegisterDayKey(WF_KIND_NORMAL);
    for (const StoredTime& c : cases) {
        SCOPED_TRACE(describe(c));
        // prepareTank() leaves the discovery day alone, so storeTime() has to replace what the
        // previous case left under this key.
        prepareTank();
        storeTime(key, c);
        enterAndTick();
        leaveGame();
        // Zero counts as absent in both widths. The day then set is kNow, the time of entry,
        // although a minute has been played since.
        if (c.value == 0) {
            EXPECT_EQ(store().getInt64(key, 0), kNow);
        } else if (c.wide) {
            // The two branches read with the getter of the width written, so a stored day must
            // keep its type as well as its value.
            EXPECT_EQ(store().getInt64(key, 0), c.value);
        } else {
            EXPECT_EQ(store().getInt(key, 0), c.value);
        }
    }
}

TEST_F(ExtremeTimesTest, TheClockAtEitherEndRunsTheTankWithEveryTimeStoredAtAnEnd) {
    // Starting at kLatest - 30 puts the top of the 64-bit range inside the 61 seconds that are
    // played, so the limit is crossed during the run and not only at its start.
    const std::int64_t clocks[] = {kLatest, kLatest - 30, kEarliest, kTop32, kBottom32, 0};
    const StoredTime stored[] = {{true, kLatest}, {true, kEarliest}, {false, kTop32}, {false, kBottom32}};
    for (const std::int64_t clock : clocks) {
        for (const StoredTime& time : stored) {
            SCOPED_TRACE(testing::Message() << "clock " << clock << ", " << describe(time));
            prepareTank();
            for (const std::string& key : {std::string(SaveKey::kExitTime), std::string(SaveKey::kBaitEndTime),
                                           SaveData::getRegisterDayKey(WF_KIND_NORMAL), SaveData::getRotKey(0)}) {
                storeTime(key, time);
            }
            // Set after prepareTank(), which puts the clock back to kNow.
            world().clock().set(clock);
            enterAndTick();
            EXPECT_LE(tank().getWFCount(), 30);
            // Catching up and rotting take no flea out, so the ten saved ones are the lower bound
            // whatever the times say.
            EXPECT_GE(tank().getWFCount(), kFleasKept);

            AppDelegate app;
            app.applicationDidEnterBackground();
            // The longest absence that fits the type, added to a clock that may already stand at
            // its upper end.
            world().awayFor(kLatest);
            app.applicationWillEnterForeground();
            world().runFrames(1);
            EXPECT_LE(tank().getWFCount(), 30);
            EXPECT_GE(tank().getWFCount(), kFleasKept);
            const std::string minutes = game().getBaitTimeLabel()->text();
            // Every stored end time is an extreme, so only the two limits of the label are
            // accepted, not a count in between.
            EXPECT_TRUE(minutes == "あと\n0分" || minutes == "あと\n120分") << minutes;
            leaveGame();
            EXPECT_EQ(store().getInt64(SaveKey::kExitTime, 0), now());
        }
    }
}

}  // namespace
