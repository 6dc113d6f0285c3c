/*
 * Plays the use of a bait from the tank view to its effect: a tap on the bait button, a choice,
 * the answer yes, and then a look at coins, icon, minutes left and flea weights. The popups are
 * found by their type among the children of the game scene. The weights are static in WF_Manager
 * and the end time is in the saved data, so both can be compared across two tank views.
 */
#include <gtest/gtest.h>

#include "bait/popup_bait.h"
#include "bait/popup_bait_confirm.h"
#include "bait/popup_bait_used.h"
#include "common/sound.h"
#include "game/game_fixture.h"

namespace {

using game_test::GameSceneTest;

class BaitFlowTest : public GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        skipFirstRunPopups();
    }

    template <class P>
    P* shown() {
        // Looks at direct children and returns the first of the type, or null when no such popup
        // is up. The scene keeps ownership.
        for (const auto& child : game().children()) {
            if (auto* popup = dynamic_cast<P*>(child.get())) return popup;
        }
        return nullptr;
    }

    static engine::Vec2 worldCentre(const engine::Node& sprite) {
        // A sprite's position is relative to its parent, while a tap is given in world
        // coordinates. The sprite must have a parent.
        return sprite.parent()->convertToWorldSpace(sprite.position());
    }

    // From the tank view's bait button to the answer "use" for the bait at a place of the choice.
    void useBait(int choice) {
        world().tap(game().getButtons()[1]->position());
        Popup_Bait* baits = shown<Popup_Bait>();
        // A failed ASSERT leaves this helper but not the test that called it, which goes on to its
        // own checks.
        ASSERT_NE(baits, nullptr);
        // The choice counts from 0, so 2 is the third bait, the one with Bait_3.png.
        world().tap(baits->buttons()[static_cast<std::size_t>(choice)]->position());
        world().runFrames(1);
        PopupBaitConfirm* confirm = shown<PopupBaitConfirm>();
        ASSERT_NE(confirm, nullptr);
        world().tap(worldCentre(*confirm->yesButton()));
        world().runFrames(1);
    }
};

TEST_F(BaitFlowTest, RareBaitPaysShowsItsIconAndMinutesRaisesTheWeightsAndOutlivesTheView) {
    // Stored before the game starts, so that the view begins with it. The bait costs 500, which
    // leaves 100.
    store().setInt(SaveKey::kPossessCoin, 600);
    GameScene& scene = startGame();
    ASSERT_EQ(scene.getBaitIcon()->opacity(), 0);

    useBait(2);

    EXPECT_NE(shown<Popup_BaitUsed>(), nullptr);
    EXPECT_EQ(scene.getCoinCount(), 100);
    EXPECT_EQ(scene.getCoinLabel()->text(), "100");
    EXPECT_EQ(scene.getBaitIcon()->picturePath(), "Image/Bait/Bait_3.png");
    EXPECT_EQ(scene.getBaitIcon()->opacity(), 255);
    EXPECT_EQ(scene.getBaitTimeLabel()->text(), "あと\n120分");
    EXPECT_EQ(scene.getBaitTimeLabel()->opacity(), 255);
    EXPECT_TRUE(world().logged("Image/Bait/Bait_3.png"));
    // 120 minutes are 7200 s.
    EXPECT_EQ(SaveData::readTime(SaveKey::kBaitEndTime), now() + 7200);
    // Group 1 gains 2000, and in March the first seasonal group too.
    EXPECT_EQ(WF_Manager::wfProbability[WF_KIND_ROCK], 2000);
    EXPECT_EQ(WF_Manager::wfProbability[WF_KIND_NORMAL], 20000);
    // A copy, so that later changes to the static weights show up in the comparison.
    const auto raised = WF_Manager::wfProbability;

    // A minute later the bait is still on; the next tank view takes the weights it left.
    world().runFor(60.5);
    // At the tick after 60 s there are 7140 s left, which is 119 minutes.
    EXPECT_EQ(scene.getBaitTimeLabel()->text(), "あと\n119分");
    EXPECT_EQ(WF_Manager::wfProbability, raised);
    leaveGame();
    world().awayFor(90);
    GameScene& again = startGame();
    EXPECT_EQ(again.getBaitIcon()->picturePath(), "Image/Bait/Bait_3.png");
    EXPECT_EQ(again.getBaitIcon()->opacity(), 255);
    // 60.5 + 90 s have passed, so about 7049 s are left, 117.5 minutes, shown without the half.
    EXPECT_EQ(again.getBaitTimeLabel()->text(), "あと\n117分");
    EXPECT_EQ(WF_Manager::wfProbability[WF_KIND_ROCK], 2000);

    // Once it has run out, the next minute tick takes it off and the weights fall back.
    world().awayFor(7200);
    // Being away takes the bait past its end, and these 61 s are long enough to hold one minute
    // tick.
    world().runFor(61.0);
    EXPECT_EQ(again.getBaitIcon()->opacity(), 0);
    EXPECT_EQ(WF_Manager::wfProbability[WF_KIND_ROCK], 0);
    EXPECT_EQ(WF_Manager::wfProbability[WF_KIND_NORMAL], 20000);
}

TEST_F(BaitFlowTest, TooFewCoinsChangeNothingOnTheTankView) {
    store().setInt(SaveKey::kPossessCoin, 99);
    GameScene& scene = startGame();
    const auto weights = WF_Manager::wfProbability;

    useBait(1);

    // This popup also comes up when the bait could not be paid for, so the checks below are what
    // tells the two outcomes apart.
    EXPECT_NE(shown<Popup_BaitUsed>(), nullptr);
    EXPECT_EQ(scene.getCoinCount(), 99);
    EXPECT_EQ(scene.getBaitIcon()->opacity(), 0);
    EXPECT_EQ(WF_Manager::wfProbability, weights);
    EXPECT_EQ(SaveData::readTime(SaveKey::kBaitEndTime), 0);
}

}  // namespace
