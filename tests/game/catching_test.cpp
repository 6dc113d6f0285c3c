/*
 * Taps and drags fleas in the tank view and checks coins, catch counts, sounds and the syringe. A
 * flea that is caught leaves the tank and pays at once. One marked with setDropout stays in the
 * tank, breaks the syringe, wanders and dies, which counts as a catch without coins unless it is
 * picked up before that. The tests put known fleas into the tank with removeFleas and createWF and
 * choose the outcome before they tap. Saved values have to be stored before startGame, as the
 * scene takes them from there.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "common/sound.h"
#include "game/game_fixture.h"
#include "model/wf_catalogue.h"

namespace {

using game_test::GameSceneTest;

class CatchingTest : public GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        skipFirstRunPopups();
    }
};

TEST_F(CatchingTest, TapCatchesTheFleaForItsPriceAndCountsTheCatch) {
    store().setInt(SaveKey::kPossessCoin, 5);
    GameScene& scene = startGame();
    // One flea out and one of a known kind in, so the tank holds 30 again and a catch leaves 29.
    removeFleas(1);
    tank().createWF(WF_KIND_BABY);
    // The index that comes back is the one used, and the next line makes sure that it is the new
    // flea.
    const int index = touchableFlea(tank().getWFCount() - 1);
    ASSERT_EQ(tank().getMadeWFs(index)->getMyId(), WF_KIND_BABY);
    // Kept because the index no longer leads to this flea after the tap, while its sprite is still
    // needed.
    engine::Sprite* sprite = tank().getMadeWFs(index)->getSpriteData();

    world().tap(sprite->position());

    // Looked up by kind, as the caught flea has already left the list.
    const int price = WF_Catalogue::getKind(WF_KIND_BABY).price;
    EXPECT_EQ(scene.getCoinCount(), 5 + price);
    EXPECT_EQ(scene.getCoinLabel()->text(), std::to_string(5 + price));
    // The store is written with the catch itself, not when the view is left.
    EXPECT_EQ(store().getInt(SaveKey::kPossessCoin, 0), 5 + price);
    EXPECT_EQ(catchCount(WF_KIND_BABY), 1);
    EXPECT_EQ(tank().getWFCount(), 29);
    EXPECT_EQ(effectCount(SoundPath::kWaterFleaTap), 1);
    EXPECT_EQ(effectCount(SoundPath::kButton), 0);

    // The caught flea flies into the syringe and is gone after 1.5 s.
    world().runFor(1.0);
    const engine::Vec2 needle = scene.getSyringe().getSyringePosition();
    // The sprite is still alive 1 s after the catch, although its flea is out of the tank.
    EXPECT_NEAR(sprite->position().x, needle.x, 0.5f);
    EXPECT_NEAR(sprite->position().y, needle.y, 0.5f);
    world().runFor(1.0);
    // Two seconds have passed and the sprite may be freed, so its address is compared but not
    // followed.
    for (const auto& child : scene.children()) EXPECT_NE(child.get(), sprite);
}

TEST_F(CatchingTest, DragCatchesEveryFleaItCrosses) {
    GameScene& scene = startGame();
    // One flea per cell of the top row; the drag runs along it from right to left.
    removeFleas(30);
    for (int i = 0; i < 6; ++i) tank().createWF(WF_KIND_ROCK);
    // Keeps each flea from escaping, which would leave it in the tank without paying.
    for (int i = 0; i < 6; ++i) tank().getMadeWFs(i)->setDropout(false);
    const engine::Vec2 centre{375.0f, 667.0f};
    for (int i = 0; i < 6; ++i) {
        // Each stands still on its own cell for the drag.
        WaterFlea* flea = tank().getMadeWFs(i);
        flea->stopActions();
        // The six stand 100 apart, from x = 625 down to 125, all at y = 887.
        flea->getSpriteData()->setPosition(centre.x + 250.0f - 100.0f * float(i), centre.y + 220.0f);
    }

    // From x = 635 to 115 in 26 steps is 20 a step, so five steps lie between one flea and the
    // next.
    world().drag({centre.x + 260.0f, centre.y + 220.0f}, {centre.x - 260.0f, centre.y + 220.0f}, 26);

    EXPECT_EQ(tank().getWFCount(), 0);
    EXPECT_EQ(scene.getCoinCount(), 6 * WF_Catalogue::getKind(WF_KIND_ROCK).price);
    EXPECT_EQ(catchCount(WF_KIND_ROCK), 6);
    EXPECT_EQ(effectCount(SoundPath::kWaterFleaTap), 6);
}

TEST_F(CatchingTest, TapOnEmptyWaterPlaysNothingAndATapOnAButtonPlaysAfterItsAction) {
    GameScene& scene = startGame();
    // The tank is emptied so that the tap cannot meet a flea.
    removeFleas(30);
    world().tap({375, 300});
    EXPECT_TRUE(world().audio().effects.empty());

    bool shopAsked = false;
    scene.addCustomEventListener("EVENT_CHANGE_SCENE_SHOP", [&](engine::CustomEvent&) {
        shopAsked = true;
        // Checked inside the handler, as the sound must not have been played yet when the button
        // acts. shopAsked proves that the handler ran at all.
        EXPECT_TRUE(world().audio().effects.empty());
    });
    world().tap(scene.getButtons()[2]->position());
    EXPECT_TRUE(shopAsked);
    EXPECT_TRUE(world().logged("ショップに遷移"));
    // An ASSERT, since the first entry is read next.
    ASSERT_EQ(world().audio().effects.size(), 1u);
    EXPECT_EQ(world().audio().effects[0].path, SoundPath::kButton);
}

TEST_F(CatchingTest, FleaOverAButtonTakesTheTapAndTheButtonDoesNothing) {
    GameScene& scene = startGame();
    bool shopAsked = false;
    scene.addCustomEventListener("EVENT_CHANGE_SCENE_SHOP", [&](engine::CustomEvent&) { shopAsked = true; });
    const engine::Vec2 shop = scene.getButtons()[2]->position();
    WaterFlea* flea = tank().getMadeWFs(29);
    // An escaping flea would stay in the tank and spoil the count of 29 below.
    flea->setDropout(false);
    flea->stopActions();
    // Placed exactly on the button, so the one tap meets both.
    flea->getSpriteData()->setPosition(shop);

    world().tap(shop);

    EXPECT_FALSE(shopAsked);
    EXPECT_EQ(tank().getWFCount(), 29);
    EXPECT_EQ(effectCount(SoundPath::kWaterFleaTap), 1);
    EXPECT_EQ(effectCount(SoundPath::kButton), 0);
}

TEST_F(CatchingTest, CoinsStopAt999999) {
    store().setInt(SaveKey::kPossessCoin, 999989);
    GameScene& scene = startGame();
    removeFleas(1);
    tank().createWF(WF_KIND_BABY);
    // The starting sum is chosen for this price: 999989 + 30 would be 1000019, so the top cuts the
    // gain to 10.
    ASSERT_EQ(WF_Catalogue::getKind(WF_KIND_BABY).price, 30);

    world().tap(fleaAt(touchableFlea(tank().getWFCount() - 1)));

    EXPECT_EQ(scene.getCoinCount(), 999999);
    EXPECT_EQ(scene.getCoinLabel()->text(), "999999");
    EXPECT_EQ(store().getInt(SaveKey::kPossessCoin, 0), 999999);
}

TEST_F(CatchingTest, CoinsAreShownFrom0To999999AndRereadOnUpdate) {
    struct Case {
        // In order: the count stored before the start, the one shown, the one after a gain of 1,
        // then a new stored count and what is shown after an update. With -5 stored, 0 is shown,
        // and one coin makes it 1 and not -4.
        std::int32_t stored, shown, afterOneCoin, rereadStored, rereadShown;
    };
    // Out of range counts are shown at the nearer end; the store keeps them until the next gain.
    const Case cases[] = {
        {42, 42, 43, 7, 7},
        {1234567, 999999, 999999, 2000000, 999999},
        {-5, 0, 1, -8, 0},
        {INT32_MIN, 0, 1, INT32_MIN, 0},
        {INT32_MAX, 999999, 999999, INT32_MAX, 999999},
        {0, 0, 1, 0, 0},
    };
    for (const Case& c : cases) {
        store().setInt(SaveKey::kPossessCoin, c.stored);
        GameScene& scene = startGame();
        EXPECT_EQ(scene.getCoinCount(), c.shown) << c.stored;
        EXPECT_EQ(scene.getCoinLabel()->text(), std::to_string(c.shown)) << c.stored;
        // Starting the view reads the count without writing the corrected one back.
        EXPECT_EQ(store().getInt(SaveKey::kPossessCoin, 0), c.stored) << c.stored;
        scene.getCoin(1);
        EXPECT_EQ(scene.getCoinCount(), c.afterOneCoin) << c.stored;
        EXPECT_EQ(store().getInt(SaveKey::kPossessCoin, 0), c.afterOneCoin) << c.stored;

        // The update rereads the store and ignores the change the event carries.
        store().setInt(SaveKey::kPossessCoin, c.rereadStored);
        int change = 500;
        // In the first row 7 is stored over 43 and 7 is shown, neither 507 nor 543.
        world().stage().dispatchCustomEvent("EVENT_UPDATE_COIN", &change);
        EXPECT_EQ(scene.getCoinCount(), c.rereadShown) << c.stored;
        EXPECT_EQ(scene.getCoinLabel()->text(), std::to_string(c.rereadShown)) << c.stored;
        leaveGame();
    }
}

TEST_F(CatchingTest, BrokenSyringeLetsEveryTappedFleaEscape) {
    GameScene& scene = startGame();
    // Broken by hand, so no earlier escape is needed. The tapped fleas are not marked to drop out
    // themselves.
    scene.getSyringe().showSprite(SYRINGE_STATE_BROKEN);

    for (int tapped = 0; tapped < 3; ++tapped) {
        // Fleas that escape stay in the list, so the index has to move on to reach another one:
        // 29, 23, 17.
        const int index = touchableFlea(29 - tapped * 6);
        world().tap(fleaAt(index));
    }

    EXPECT_EQ(tank().getWFCount(), 30);
    EXPECT_EQ(scene.getCoinCount(), 0);
    EXPECT_EQ(catchCount(WF_KIND_NORMAL), 0);
    // The tap sound is played for a flea that gets away too.
    EXPECT_EQ(effectCount(SoundPath::kWaterFleaTap), 3);
}

TEST_F(CatchingTest, EscapedFleaThatDiesCountsACatchWithoutCoins) {
    GameScene& scene = startGame();
    removeFleas(1);
    tank().createWF(WF_KIND_BABY);
    // The pointer stays usable after the tap because an escaping flea remains in the tank until it
    // dies.
    WaterFlea* flea = tank().getMadeWFs(touchableFlea(tank().getWFCount() - 1));
    flea->setDropout(true);

    world().tap(flea->getSpriteData()->position());
    EXPECT_EQ(tank().getWFCount(), 30);
    EXPECT_EQ(tank().getMadeWFs(29)->getMyId(), WF_KIND_BABY);

    // Into the syringe, out again, a wander, and death: well within 15 s.
    world().runFor(15.0);
    EXPECT_EQ(tank().getWFCount(), 29);
    for (const WaterFlea& left : tank().getWFs()) EXPECT_NE(left.getMyId(), WF_KIND_BABY);
    EXPECT_EQ(catchCount(WF_KIND_BABY), 1);
    EXPECT_EQ(scene.getCoinCount(), 0);
    // The syringe is whole again once the escaped flea is dead.
    EXPECT_FALSE(scene.getSyringe().isBroken());
}

TEST_F(CatchingTest, CatchCountsStopAtTheTopAndStartFrom0WhenNegative) {
    struct Case {
        std::int32_t stored, afterOne;
    };
    // A negative count is taken as 0 before the catch is added, so -1 gives 1 and not 0. At
    // INT32_MAX the count stays put instead of overflowing.
    const Case cases[] = {{41, 42}, {0, 1}, {-1, 1}, {INT32_MIN, 1}, {INT32_MAX - 1, INT32_MAX}, {INT32_MAX, INT32_MAX}};
    // The count goes up in two ways, at the tap or at the death of an escaped flea, and both have
    // to keep the same limits.
    for (const bool escapes : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << (escapes ? "escaped and died, " : "caught, ") << c.stored);
            store().setInt(SaveData::getRegisterNumKey(WF_KIND_BABY), c.stored);
            startGame();
            removeFleas(1);
            tank().createWF(WF_KIND_BABY);
            WaterFlea* flea = tank().getMadeWFs(touchableFlea(tank().getWFCount() - 1));
            flea->setDropout(escapes);
            world().tap(flea->getSpriteData()->position());
            // An escaped flea is counted when it dies, so the test has to wait for that.
            if (escapes) world().runFor(15.0);
            EXPECT_EQ(catchCount(WF_KIND_BABY), c.afterOne);
        }
    }
}

TEST_F(CatchingTest, EscapedFleaPickedUpWhileWanderingPaysAfterAllAndMendsTheSyringe) {
    GameScene& scene = startGame();
    removeFleas(1);
    tank().createWF(WF_KIND_BABY);
    WaterFlea* flea = tank().getMadeWFs(touchableFlea(tank().getWFCount() - 1));
    flea->setDropout(true);
    world().tap(flea->getSpriteData()->position());

    // Out of the syringe and wandering.
    world().runFor(3.5);
    // The second tap is meant for a flea that is wandering while the syringe is broken. If either
    // does not hold, the rest would prove nothing.
    ASSERT_TRUE(flea->getDeadFlag());
    ASSERT_TRUE(scene.getSyringe().isBroken());
    world().tap(flea->getSpriteData()->position());

    // The price of one baby flea: the escape itself paid nothing, the second tap pays in full.
    EXPECT_EQ(scene.getCoinCount(), 30);
    EXPECT_EQ(catchCount(WF_KIND_BABY), 1);
    EXPECT_EQ(tank().getWFCount(), 29);
    EXPECT_FALSE(scene.getSyringe().isBroken());
    // No death follows to count it twice.
    world().runFor(15.0);
    // The same 15 s in which an escaped flea would have died, so a second count would have shown
    // up by now.
    EXPECT_EQ(catchCount(WF_KIND_BABY), 1);
}

TEST_F(CatchingTest, DyingFleaIgnoresTapsAndPlaysNothing) {
    startGame();
    removeFleas(1);
    tank().createWF(WF_KIND_BABY);
    WaterFlea* flea = tank().getMadeWFs(touchableFlea(tank().getWFCount() - 1));
    flea->setDropout(true);
    world().tap(flea->getSpriteData()->position());
    // Past the wander, into the last second before death.
    for (int frame = 0; frame < 60 * 15 && !flea->getEndLife(); ++frame) world().runFrames(1);
    // The loop goes frame by frame, 900 at most, so as not to run past this short state. Should it
    // not come about, the test stops here.
    ASSERT_TRUE(flea->getEndLife());
    // Taken after the first tap has played its sound, so the comparison covers the second tap
    // alone.
    const std::size_t effects = world().audio().effects.size();

    world().tap(flea->getSpriteData()->position());

    EXPECT_EQ(world().audio().effects.size(), effects);
    // A dying flea is still in the tank, and the tap does not take it out early.
    EXPECT_EQ(tank().getWFCount(), 30);
}

}  // namespace
