/*
 * Starts the tank view as a new player, from the title screen and as a returning player, and
 * checks what each finds: fleas, coins, popups and the banner. What the store holds before
 * startGame() decides which of these appears, so each test sets its keys first. The recorded log,
 * sounds and ad calls then show what the view did.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/title_scene.h"
#include "game/banner_ad.h"
#include "game/game_fixture.h"
#include "ui/popup_monthly_event.h"
#include "ui/tutorial.h"

namespace {

using game_test::GameSceneTest;

// The popups lying on the tank view, bottom first.
std::vector<engine::Node*> popupsOf(const GameScene& game) {
    // Found by class, so other children of the view are left out. The pointers are not owned and
    // may dangle once a popup closes, so ask again after each touch.
    std::vector<engine::Node*> popups;
    for (engine::Node* child : game.childrenInDrawingOrder()) {
        if (dynamic_cast<Popup*>(child) != nullptr) popups.push_back(child);
    }
    return popups;
}

TEST_F(GameSceneTest, FirstStartFillsTheTankGivesTenCoinsAndLaysTheEventOverTheTutorial) {
    // The title has just asked for the monthly event.
    store().setInt(SaveKey::kEventMonth, -1);
    GameScene& scene = startGame();

    ASSERT_EQ(tank().getWFCount(), 30);
    for (const WaterFlea& flea : tank().getWFs()) EXPECT_EQ(flea.getMyId(), WF_KIND_NORMAL);
    EXPECT_EQ(scene.getCoinCount(), 10);
    EXPECT_EQ(scene.getCoinLabel()->text(), "10");
    EXPECT_EQ(store().getInt(SaveKey::kPossessCoin, 0), 10);

    std::vector<engine::Node*> popups = popupsOf(scene);
    // The higher z order, 1200 over 1000, draws the event last and so puts it at the end of the
    // list.
    ASSERT_EQ(popups.size(), 2u);
    EXPECT_NE(dynamic_cast<Popup_Tutorial1*>(popups[0]), nullptr);
    EXPECT_EQ(popups[0]->localZOrder(), 1000);
    EXPECT_NE(dynamic_cast<Popup_MonthlyEvent*>(popups[1]), nullptr);
    EXPECT_EQ(popups[1]->localZOrder(), 1200);
    EXPECT_TRUE(world().logged("Popup Run"));
    // Opening the event stores its month, 2 at the fixture's start time. skipFirstRunPopups()
    // stores the same 2 to keep the event closed.
    EXPECT_EQ(store().getInt(SaveKey::kEventMonth, -1), 2);

    // The first touch, even one on a water flea, only closes the event; the tutorial is next.
    const engine::Vec2 flea = fleaAt(29);
    // The touch is aimed at the last of the 30 fleas. An unchanged tank and coin count, and no
    // sound played, show that the event kept it from the flea.
    world().tap(flea);
    world().runFrames(1);
    popups = popupsOf(scene);
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_NE(dynamic_cast<Popup_Tutorial1*>(popups[0]), nullptr);
    EXPECT_EQ(tank().getWFCount(), 30);
    EXPECT_EQ(scene.getCoinCount(), 10);
    EXPECT_TRUE(world().audio().effects.empty());
}

TEST_F(GameSceneTest, TitleStartButtonFadesToANewTankView) {
    world().stage().runWithScene(TitleScene::createScene());
    world().tap({375, 300});
    EXPECT_TRUE(world().logged("シーン遷移開始"));
    // Long enough for the fade to finish. The scene name is asserted before tank() is used,
    // because that call reaches into the running scene and expects the tank view there.
    world().runFor(1.1);
    ASSERT_EQ(world().stage().runningScene()->name(), "game");
    EXPECT_FALSE(world().stage().isInTransition());
    EXPECT_EQ(tank().getWFCount(), 30);
}

TEST_F(GameSceneTest, ReturningPlayerSeesNeitherPopupAndKeepsTheCoins) {
    skipFirstRunPopups();
    store().setInt(SaveKey::kPossessCoin, 1234567);
    GameScene& scene = startGame();

    EXPECT_TRUE(popupsOf(scene).empty());
    EXPECT_FALSE(world().logged("Popup Run"));
    // More than the counter can show is shown as its largest value.
    EXPECT_EQ(scene.getCoinCount(), 999999);
    EXPECT_EQ(scene.getCoinLabel()->text(), "999999");
}

TEST_F(GameSceneTest, EveryTankViewShowsTheBannerOfTheAccountAtTheBottom) {
    skipFirstRunPopups();
    // Two visits with another screen between them, so that the counts of 2 prove one registration
    // and one showing per view. The back() entries below belong to the second visit.
    startGame();
    leaveGame();
    startGame();

    EXPECT_EQ(world().countLogged("広告表示"), 2);
    const BannerAd::Account& account = BannerAd::readAccount();
    ASSERT_EQ(world().ads().registrations.size(), 2u);
    ASSERT_EQ(world().ads().showings.size(), 2u);
    const auto& registration = world().ads().registrations.back();
    EXPECT_EQ(registration.publisherId, account.publisherId);
    EXPECT_EQ(registration.mediaId, account.mediaId);
    EXPECT_EQ(registration.spotId, account.spotId);
    const auto& showing = world().ads().showings.back();
    EXPECT_EQ(showing.spotId, account.spotId);
    EXPECT_EQ(showing.adType, 1);
    EXPECT_EQ(showing.horizontalAlignment, 1);
    EXPECT_EQ(showing.verticalAlignment, 0);
    EXPECT_TRUE(showing.adjustToScreenWidth);
}

TEST_F(GameSceneTest, TheBannerUsesTheAccountSettingsOfThePlayer) {
    skipFirstRunPopups();
    // Set before the view starts, since it registers the banner as it starts. Three different
    // values would reveal a swap between publisher, media and spot.
    world().ads().accountSettings = {"11", "22", "33"};
    startGame();
    ASSERT_EQ(world().ads().registrations.size(), 1u);
    EXPECT_EQ(world().ads().registrations[0].publisherId, "11");
    EXPECT_EQ(world().ads().registrations[0].mediaId, "22");
    EXPECT_EQ(world().ads().showings[0].spotId, "33");
}

}  // namespace
