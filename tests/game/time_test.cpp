/*
 * Checks what passing time does to the game: fleas appearing at intervals, the bait running out,
 * and the catch-up after time away. Each test prepares the save data first, then starts the game
 * and moves the clock, either by running the world or by being away without running it. Two tests
 * send the app to the background and back through the app delegate, and one leaves the game scene
 * and enters it again. The weights in WF_Manager are shared static state, which some tests mark
 * with 777 to see whether they get rebuilt.
 */
#include <string>

#include <gtest/gtest.h>

#include "app/app_delegate.h"
#include "game/game_fixture.h"

namespace {

using game_test::GameSceneTest;

class TimeTest : public GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        skipFirstRunPopups();
    }

    // The save holds the absolute time at which the bait ends, so the offset is added to the
    // present time. Call it before startGame, as the tests do, so that the first label already
    // shows it.
    void setBaitEnd(std::int64_t secondsFromNow) { SaveData::writeTime(SaveKey::kBaitEndTime, now() + secondsFromNow); }
    std::uint8_t baitIconOpacity() { return game().getBaitIcon()->opacity(); }
    std::uint8_t baitLabelOpacity() { return game().getBaitTimeLabel()->opacity(); }
};

// A stored waterweed level and the seconds between two fleas that it should give; in the cases
// used, each level takes 10 seconds off 120.
struct SpawnCase {
    int waterweed;
    double interval;
};

class SpawnIntervalTest : public TimeTest, public ::testing::WithParamInterface<SpawnCase> {};

TEST_P(SpawnIntervalTest, OneFleaPerIntervalAndTheTimerRestartsEvenWithAFullTank) {
    store().setInt(SaveData::getItemKey(3), GetParam().waterweed);
    GameScene& scene = startGame();
    removeFleas(3);

    // The count is read half a second before and half a second after the interval ends. That
    // leaves the clock 0.5 s into the next interval, which is why the timer must be under 1 and
    // why one more whole interval gives exactly one more flea.
    world().runFor(GetParam().interval - 0.5);
    EXPECT_EQ(tank().getWFCount(), 27);
    world().runFor(1.0);
    EXPECT_EQ(tank().getWFCount(), 28);
    EXPECT_LT(scene.getSpawnTimer(), 1.0f);

    world().runFor(GetParam().interval);
    EXPECT_EQ(tank().getWFCount(), 29);

    // Full, the tank makes nothing, yet the timer still starts over at each interval.
    tank().createWF(0);
    ASSERT_EQ(tank().getWFCount(), 30);
    world().runFor(GetParam().interval);
    EXPECT_EQ(tank().getWFCount(), 30);
    EXPECT_LT(scene.getSpawnTimer(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Waterweeds, SpawnIntervalTest,
                         ::testing::Values(SpawnCase{0, 120.0}, SpawnCase{1, 110.0}, SpawnCase{3, 90.0}),
                         [](const ::testing::TestParamInfo<SpawnCase>& info) {
                             // Test names may hold only letters, digits and underscores, so the
                             // level is simply appended, as in Waterweed3.
                             return "Waterweed" + std::to_string(info.param.waterweed);
                         });

TEST_F(TimeTest, BaitWithMinutesLeftKeepsItsIconAndWeightsAtTheMinuteTick) {
    setBaitEnd(600);
    startGame();
    EXPECT_EQ(game().getBaitTimeLabel()->text(), "あと\n10分");
    EXPECT_EQ(baitIconOpacity(), 255);
    // A mark in the weights that a rebuild would wipe out.
    WF_Manager::wfProbability[5] = 777;

    // The tick at 60 s finds 540 s left, which is 9 whole minutes. The further half second changes
    // nothing, as the label is only renewed at the tick.
    world().runFor(60.5);

    EXPECT_EQ(game().getBaitTimeLabel()->text(), "あと\n9分");
    EXPECT_EQ(baitIconOpacity(), 255);
    EXPECT_EQ(baitLabelOpacity(), 255);
    EXPECT_EQ(WF_Manager::wfProbability[5], 777);
}

TEST_F(TimeTest, BaitUnderAMinuteFromItsEndIsTakenOffAtTheMinuteTick) {
    setBaitEnd(90);
    startGame();
    EXPECT_EQ(game().getBaitTimeLabel()->text(), "あと\n1分");
    EXPECT_EQ(baitIconOpacity(), 255);
    WF_Manager::wfProbability[5] = 777;

    // At 59.5 s the tick has not come yet, so the icon still shows. The next second crosses 60 s,
    // where 90 - 60 = 30 s are left and the whole minutes drop to 0.
    world().runFor(59.5);
    EXPECT_EQ(baitIconOpacity(), 255);
    world().runFor(1.0);

    // Still 30 s of bait left, but no whole minute: the bait is over for the tank view.
    EXPECT_GT(SaveData::readTime(SaveKey::kBaitEndTime), now());
    EXPECT_EQ(game().getBaitTimeLabel()->text(), "あと\n0分");
    EXPECT_EQ(baitIconOpacity(), 0);
    EXPECT_EQ(baitLabelOpacity(), 0);
    // The mark is gone, so taking the bait off also rebuilt the weights.
    EXPECT_EQ(WF_Manager::wfProbability[5], 0);
}

TEST_F(TimeTest, WithoutBaitTheIconIsHiddenAndEveryMinuteRebuildsTheWeightsFromTheItems) {
    // The best tank raises every group-1 kind by 500.
    store().setInt(SaveData::getItemKey(0), 3);
    startGame();
    EXPECT_EQ(baitIconOpacity(), 0);
    EXPECT_EQ(baitLabelOpacity(), 0);
    EXPECT_EQ(game().getBaitIcon()->picturePath(), SaveKey::kDefaultBaitIconPath);
    const auto built = WF_Manager::wfProbability;
    EXPECT_EQ(built[WF_KIND_ROCK], 500);

    for (int minute = 0; minute < 3; ++minute) {
        WF_Manager::wfProbability[WF_KIND_ROCK] = 777;
        // Running 61 s puts one minute tick in each round: the ticks at 60, 120 and 180 s fall
        // before the round ends at 61, 122 and 183 s.
        world().runFor(61.0);
        EXPECT_EQ(WF_Manager::wfProbability, built) << "minute " << minute;
    }
    EXPECT_EQ(baitIconOpacity(), 0);
}

TEST_F(TimeTest, TenMinutesInTheBackgroundMakeFiveFleasOnTheNextFrame) {
    startGame();
    removeFleas(10);
    AppDelegate app;
    app.applicationDidEnterBackground();
    EXPECT_TRUE(world().logged("バックグラウンドに移行"));

    world().awayFor(600);
    // Frames run before the return to the foreground make no fleas, even though the clock has
    // already moved on by 600 s.
    world().runFrames(5);
    EXPECT_EQ(tank().getWFCount(), 20);
    app.applicationWillEnterForeground();
    EXPECT_TRUE(world().logged("フォアグラウンドに復帰"));
    EXPECT_EQ(tank().getWFCount(), 20);

    // The return only prepares the catch-up and the next frame carries it out: 600 / 120 = 5
    // fleas, from 20 to 25.
    world().runFrames(1);
    EXPECT_EQ(tank().getWFCount(), 25);
    // Caught up once only.
    world().runFrames(10);
    EXPECT_EQ(tank().getWFCount(), 25);
}

TEST_F(TimeTest, CatchUpInTheBackgroundStopsAtAFullTank) {
    startGame();
    removeFleas(3);
    AppDelegate app;
    app.applicationDidEnterBackground();
    // An hour is worth 30 fleas at 120 s each, but the tank has room for only 3. The return is
    // reported twice to show that this adds no extra fleas either.
    world().awayFor(3600);
    app.applicationWillEnterForeground();
    app.applicationWillEnterForeground();
    world().runFrames(1);
    EXPECT_EQ(tank().getWFCount(), 30);
}

TEST_F(TimeTest, BackFromTheShopAfterThreeMinutesMakesOneFlea) {
    startGame();
    removeFleas(10);
    leaveGame();
    world().awayFor(180);
    startGame();
    // 180 s hold one whole interval of 120 s; the remaining 60 s make no flea.
    EXPECT_EQ(tank().getWFCount(), 21);
}

}  // namespace
