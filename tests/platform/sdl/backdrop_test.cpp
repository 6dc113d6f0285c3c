/*
 * Plays the game by simulated taps and draws each compared frame with two off-screen renderers,
 * one with its kept pictures on and one with them off, so that stale or wrongly scaled content
 * shows up as a differing pixel. A test fills the store, starts a scene and hands over to
 * runComparing, which advances the world and then draws the same stage twice. Both renderers live
 * across frames, since what is tested is the reuse of one frame's work in the next. The last two
 * tests also read the counters of the renderer that keeps its backdrop.
 */
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/app_delegate.h"
#include "engine/node.h"
#include "engine/scene_inspection.h"
#include "game/game_fixture.h"
#include "game/game_scene.h"
#include "platform/sdl/offscreen_renderer.h"
#include "save/save_data.h"
#include "support/headless_stage.h"

namespace {

// The game played through its screens, every frame drawn twice off screen: with the backdrop
// and the scaled copies, and with every layer drawn and scaled as it is drawn. The two pictures
// must be equal to the pixel.
class BackdropPictureTest : public game_test::GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        // At this size one design unit is one pixel; the test of scaled views calls drawAt again
        // with other sizes.
        drawAt({750, 1334});
    }

    void drawAt(engine::Size pictureSize) {
        // New renderers start with nothing kept, so pictures drawn for an earlier size cannot help
        // or spoil the comparison.
        withBackdrop_ = std::make_unique<sdl::OffscreenRenderer>(world().platform().assets(), pictureSize);
        everyLayer_ = std::make_unique<sdl::OffscreenRenderer>(world().platform().assets(), pictureSize);
        ASSERT_TRUE(withBackdrop_->ready() && everyLayer_->ready());
        // Only this renderer has both switches off, which makes its picture the reference for the
        // other.
        everyLayer_->scene()->setBackdropEnabled(false);
        everyLayer_->scene()->setScaledCopiesEnabled(false);
    }

    engine::Stage& stage() { return world().stage(); }

    // Runs frames, drawing each both ways and comparing the pictures.
    void runComparing(int frames, const std::string& step) {
        for (int frame = 0; frame < frames; ++frame) {
            // The world moves on once, before both drawings, so the two pictures show the same
            // moment.
            world().runFrames(1);
            withBackdrop_->render(stage());
            everyLayer_->render(stage());
            const Difference difference = compare(*withBackdrop_->picture(), *everyLayer_->picture());
            // A failed ASSERT leaves only this helper, not the test, so a caller that has to stop
            // asks HasFatalFailure() itself.
            ASSERT_EQ(difference.pixels, 0) << step << ", frame " << frame << ": first at (" << difference.x
                                            << ", " << difference.y << ")";
        }
    }

    void tapSprite(const std::string& pictureText) {
        const std::optional<engine::Vec2> centre = engine::topmostSpriteCentre(*stage().runningScene(), pictureText);
        // Checked before the centre is dereferenced, which would be undefined when no such sprite
        // is found.
        ASSERT_TRUE(centre.has_value()) << pictureText;
        world().tap(*centre);
    }

    // Needs the tank view as the running scene with its GameScene as first child; for any other
    // child the cast gives null.
    GameScene& game() { return *dynamic_cast<GameScene*>(stage().runningScene()->children().front().get()); }

    // How many drawn pictures and texts lie below the first water flea.
    std::size_t nodesBelowTheFleas() {
        // Relies on drawnNodes listing nodes in drawing order, lowest first. With a background, a
        // label and then a flea the answer is 2; without a flea it is the count of all sprites and
        // labels.
        std::size_t below = 0;
        for (const engine::DrawnNode& drawn : engine::drawnNodes(*stage().runningScene())) {
            const engine::NodeKind kind = drawn.node->kind();
            // Nodes of other kinds are left out, so that the number can be compared with
            // backdropNodes().
            if (kind != engine::NodeKind::Sprite && kind != engine::NodeKind::Label) continue;
            if (kind == engine::NodeKind::Sprite &&
                static_cast<const engine::Sprite*>(drawn.node)->picturePath().find("WaterFlea") != std::string::npos) {
                return below;
            }
            ++below;
        }
        return below;
    }

    // For equal pictures the count stays 0 and the position stays at -1, -1.
    struct Difference {
        int pixels = 0;
        int x = -1;
        int y = -1;
    };
    // Both pictures must have the same size and four bytes per pixel, as the bounds come from the
    // first one alone.
    static Difference compare(const SDL_Surface& one, const SDL_Surface& other) {
        Difference difference;
        for (int y = 0; y < one.h; ++y) {
            // The pitch counts bytes and may include padding, so the row offset is added to a byte
            // pointer before the cast to pixels.
            const auto* rowOne = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(one.pixels) + y * one.pitch);
            const auto* rowOther =
                reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(other.pixels) + y * other.pitch);
            // Equal rows, the usual case, are passed over in one comparison that leaves the
            // padding out; only a differing row is walked pixel by pixel.
            if (std::memcmp(rowOne, rowOther, static_cast<std::size_t>(one.w) * 4) == 0) continue;
            for (int x = 0; x < one.w; ++x) {
                if (rowOne[x] == rowOther[x]) continue;
                // The old value of the counter is 0 only at the first differing pixel, so the
                // position kept is the topmost one, and the leftmost in its row.
                if (difference.pixels++ == 0) {
                    difference.x = x;
                    difference.y = y;
                }
            }
        }
        return difference;
    }

    std::unique_ptr<sdl::OffscreenRenderer> withBackdrop_;
    std::unique_ptr<sdl::OffscreenRenderer> everyLayer_;
};

TEST_F(BackdropPictureTest, TheScreensLookTheSameWithTheBackdrop) {
    // Stored before the app starts, so that the purchase further down has coins to spend.
    world().store().setInt(SaveKey::kPossessCoin, 50000);
    AppDelegate app;
    app.launch();
    world().runFor(0.9);

    // The action runs first, then the given number of frames is compared, then the name of the
    // running scene is checked.
    struct Step {
        const char* what;
        std::function<void()> act;
        int frames;
        const char* sceneAfter;
    };
    // The order matters, as each step taps what the step before left on the screen. At 60 frames a
    // second the 75 frames of a change of screen are 1.25 seconds, so the fade itself is compared
    // as well.
    const Step steps[] = {
        {"the splash fades to the title", [] {}, 80, "title"},
        {"the title fades to the tank view, tutorial and event popup", [&] { world().tap({375, 300}); }, 75, "game"},
        {"the event popup closes", [&] { world().tap({375, 667}); }, 20, "game"},
        {"the tutorial turns a page", [&] { tapSprite("TutorialNext"); }, 10, "game"},
        {"the tutorial turns another", [&] { tapSprite("TutorialNext"); }, 10, "game"},
        {"the tutorial closes", [&] { tapSprite("TutorialEnd"); }, 20, "game"},
        {"a water flea is caught",
         [&] { world().tap(game().getManager().getMadeWFs(0)->getSpriteData()->position()); }, 40, "game"},
        {"the coin label changes", [&] { game().getCoin(123); }, 5, "game"},
        {"the bait popup opens", [&] { tapSprite("Food_Button"); }, 30, "game"},
        {"the bait popup closes", [&] { world().tap({375, 300}); }, 20, "game"},
        {"the tank view fades to the shop", [&] { tapSprite("Shop_Button"); }, 75, "shop"},
        {"the ornament list opens", [&] { tapSprite("Objet_Button"); }, 20, "shop"},
        {"an ornament is chosen", [&] { tapSprite("Objet_2_Shop"); }, 20, "shop"},
        {"and bought", [&] { world().tap({207, 451}); }, 20, "shop"},
        {"the shop fades to the tank view with the new ornament", [&] { tapSprite("Close"); }, 75, "game"},
        {"where it stands",
         [&] { EXPECT_TRUE(engine::topmostSpriteCentre(*stage().runningScene(), "Objet_2.png").has_value()); }, 1,
         "game"},
        {"the tank view fades to the picture book", [&] { tapSprite("Book_Button"); }, 75, "picturebook"},
    };
    for (const Step& step : steps) {
        step.act();
        runComparing(step.frames, step.what);
        // After a failure the next steps would tap on a screen that may never have been reached.
        if (HasFatalFailure()) return;
        EXPECT_EQ(stage().runningScene()->name(), step.sceneAfter) << step.what;
    }
}

TEST_F(BackdropPictureTest, ScaledTankViewsLookTheSame) {
    world().store().setInt(SaveKey::kFirstTime, 1);
    world().store().setInt(SaveKey::kEventMonth, 2);
    // A window on a 1280 x 1024 screen, a landscape one, one larger than the design.
    for (const engine::Size size : {engine::Size{518, 922}, engine::Size{1200, 600}, engine::Size{900, 1600}}) {
        const std::string where = std::to_string(int(size.width)) + " x " + std::to_string(int(size.height));
        // The three sizes give scales of about 0.69, 0.45 and 1.2. At 1200 x 600 the height
        // decides: 600 / 1334 leaves a picture about 337 wide between bars of about 431.
        drawAt(size);
        stage().runWithScene(GameScene::createScene());
        runComparing(10, where + ": the tank view");
        // Taps are given in design points, so the same position works at each picture size.
        world().tap(game().getManager().getMadeWFs(0)->getSpriteData()->position());
        runComparing(30, where + ": a water flea is caught");
        tapSprite("Food_Button");
        runComparing(20, where + ": the bait popup opens");
        if (HasFatalFailure()) return;
    }
}

TEST_F(BackdropPictureTest, AnIdleTankViewDrawsWhatLiesBelowTheFleasOnce) {
    world().store().setInt(SaveKey::kFirstTime, 1);
    world().store().setInt(SaveKey::kEventMonth, 2);
    stage().runWithScene(GameScene::createScene());
    runComparing(5, "the tank view settles");
    const std::size_t below = nodesBelowTheFleas();
    // Guards the equality below, which would prove little if hardly anything lay under the fleas.
    ASSERT_GT(below, 10u) << "the background, the tank's back, the items, the buttons and the coins";
    EXPECT_EQ(withBackdrop_->scene()->backdropNodes(), below);

    // Read after the settling frames, so that building the backdrop for the first time is not
    // counted.
    const std::uint64_t redraws = withBackdrop_->scene()->backdropRedraws();
    for (int frame = 0; frame < 120; ++frame) {
        world().runFrames(1);
        withBackdrop_->render(stage());
    }
    EXPECT_EQ(withBackdrop_->scene()->backdropRedraws(), redraws) << "two seconds of swimming fleas";
    EXPECT_EQ(withBackdrop_->scene()->backdropNodes(), below);
    // The glass front, the buttons and the coin plate above the fleas are drawn again only where
    // fleas moved.
    EXPECT_LT(withBackdrop_->scene()->redrawnShare(), 0.6);
}

// A renderer whose kept pictures are lost (a lost drawing context, a purge) draws the next frame
// whole and then goes on keeping it, with the same pixels.
TEST_F(BackdropPictureTest, AFrameKeptAndLostIsDrawnAgainTheSame) {
    world().store().setInt(SaveKey::kFirstTime, 1);
    world().store().setInt(SaveKey::kEventMonth, 2);
    stage().runWithScene(GameScene::createScene());
    runComparing(10, "the tank view settles");
    withBackdrop_->scene()->invalidateCache();
    runComparing(1, "the frame after the cache is invalidated");
    // Only one frame is run before this check, because later frames reuse kept content again and
    // bring the share below 1.
    EXPECT_EQ(withBackdrop_->scene()->redrawnShare(), 1.0);
    withBackdrop_->purge();
    runComparing(10, "the frames after a purge");
    EXPECT_LT(withBackdrop_->scene()->redrawnShare(), 0.6);
}

}  // namespace
