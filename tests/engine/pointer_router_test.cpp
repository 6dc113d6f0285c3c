/*
 * Plays scripted pointer input through engine::PointerRouter and checks what reaches the game.
 * Each Step is one backend call, and play hands the steps to the router in order together with the
 * size of the view. The stage and the lifecycle callbacks of the recording fixture note the
 * results in touches_, points_ and lifecycle_, which the tests compare with their tables. The
 * tests cover the mapping between view and design points, the points of a touch, and the choice of
 * the one pointer that becomes the touch.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/house_banner.h"
#include "engine/pointer_router.h"
#include "support/touch_recording_test.h"

namespace {

using engine::Vec2;
using Pointer = engine::PointerRouter::Pointer;

// A phone held upright: 375 x 1000 pixels show the design area at half size, with bars of
// 166.5 above and below.
constexpr engine::Size kPhone{375, 1000};

// What a backend hands the router, one call per step.
struct Step {
    // Hide and Show use neither the pointer nor the point, and Cancel uses the pointer alone; rows
    // fill the rest with placeholders.
    enum class Call { Press, Move, Release, Cancel, Hide, Show } call;
    Pointer pointer = Pointer::Finger;
    Vec2 at;
};

// A router over the recording stage.
class PointerRouterTest : public TouchRecordingTest {
protected:
    engine::PointerRouter makeRouter(const engine::HouseBannerAds* banner = nullptr) {
        return engine::PointerRouter(stage_, banner, recordingLifecycle());
    }

    // The view's size goes with each press, move and release rather than being set once, so a
    // router maps a point by the size that came with it.
    static void play(engine::PointerRouter& router, const std::vector<Step>& steps, engine::Size view) {
        for (const Step& step : steps) {
            switch (step.call) {
            case Step::Call::Press: router.press(step.pointer, step.at, view); break;
            case Step::Call::Move: router.move(step.pointer, step.at, view); break;
            case Step::Call::Release: router.release(step.pointer, step.at, view); break;
            case Step::Call::Cancel: router.cancel(step.pointer); break;
            case Step::Call::Hide: router.enterBackground(); break;
            case Step::Call::Show: router.enterForeground(); break;
            }
        }
    }

};

TEST_F(PointerRouterTest, ViewPointsMapThroughTheLetterboxBothWays) {
    const engine::PointerRouter router = makeRouter();
    struct Case {
        engine::Size view;
        Vec2 page;
        Vec2 design;
    };
    // A view's y runs down and the design's runs up. On kPhone {0, 166.5} is the game's top left
    // corner, hence {0, 1334}. The 1500 x 1334 view shows the design at scale 1 with bars of 375
    // at the sides, so x 375 becomes 0 and 1125 becomes 750.
    const Case cases[] = {
        {kPhone, {0, 166.5f}, {0, 1334}},
        {kPhone, {187.5f, 500}, {375, 667}},
        {kPhone, {375, 833.5f}, {750, 0}},
        {{1500, 1334}, {375, 0}, {0, 1334}},
        {{1500, 1334}, {1125, 1334}, {750, 0}},
    };
    for (const Case& c : cases) {
        const Vec2 design = router.toDesign(c.page, c.view);
        EXPECT_NEAR(design.x, c.design.x, 1e-3) << c.page.x << "," << c.page.y;
        EXPECT_NEAR(design.y, c.design.y, 1e-3) << c.page.x << "," << c.page.y;
        // The way back starts from the expected design point, not the computed one, so an error in
        // toDesign cannot cancel one in toView.
        const Vec2 page = router.toView(c.design, c.view);
        EXPECT_NEAR(page.x, c.page.x, 1e-3);
        EXPECT_NEAR(page.y, c.page.y, 1e-3);
    }
}

TEST_F(PointerRouterTest, TheTouchLandsAtTheDesignPointsOfItsPresses) {
    engine::PointerRouter router = makeRouter();
    play(router,
         {{Step::Call::Press, Pointer::Mouse, {187.5f, 500}},
          {Step::Call::Move, Pointer::Mouse, {0, 166.5f}},
          {Step::Call::Release, Pointer::Mouse, {375, 833.5f}}},
         kPhone);
    // A wrong count ends the test here, before points_ is indexed.
    ASSERT_EQ(touches_, (std::vector<std::string>{"began", "moved", "ended"}));
    // The middle of the view: x is 187.5 / 0.5 = 375, and y is (833.5 - 500) / 0.5 = 667, measured
    // up from the game's lower edge.
    EXPECT_EQ(points_[0], (Vec2{375, 667}));
    EXPECT_EQ(points_[1], (Vec2{0, 1334}));
    EXPECT_EQ(points_[2], (Vec2{750, 0}));
}

// Which presses become the game's touch, with and without the banner shown.
TEST_F(PointerRouterTest, OnlyTheFirstPointerOffTheBannerAndInTheForegroundIsTheTouch) {
    using C = Step::Call;
    constexpr Pointer M = Pointer::Mouse;
    constexpr Pointer F = Pointer::Finger;
    const Vec2 mid{187.5f, 500};
    struct Case {
        const char* what;
        engine::Size view;
        bool banner;
        // A pointer pressed on the banner is held like a touch, though the game hears nothing of
        // it. In the row where the mouse is released first, the finger still holds the banner, so
        // the mouse's press at mid is ignored; after the finger's cancel the same press begins a
        // touch.
        std::vector<Step> steps;
        // What the game should hear. In the first row the finger gives "began", "moved" and
        // "ended"; the mouse's three steps add nothing, nor does the finger's move after its
        // release.
        std::vector<std::string> touches;
        // Repeated calls count once: two Hides and two Shows give one "background" and one
        // "foreground".
        std::vector<std::string> lifecycle;
    };
    // Upright the banner is the full 375 wide and 58.6 high; turned sideways (844 x 390) it is
    // as wide as the shorter side, 390 x 60.9, centred: x from 227 to 617.
    const Case cases[] = {
        {"a second pointer is ignored until the first is lifted", kPhone, false,
         {{C::Press, F, mid}, {C::Press, M, {10, 300}}, {C::Move, M, {20, 300}}, {C::Release, M, {20, 300}},
          {C::Move, F, {0, 500}}, {C::Release, F, {0, 500}}, {C::Move, F, {30, 500}}},
         {"began", "moved", "ended"}, {}},
        {"the next pointer holds the next touch; another's cancel does nothing", kPhone, false,
         {{C::Press, F, mid}, {C::Release, F, mid}, {C::Press, M, mid}, {C::Cancel, F, {}}, {C::Cancel, M, {}}},
         {"began", "ended", "began", "cancelled"}, {}},
        {"going to the background cancels the touch, once", kPhone, false,
         {{C::Press, F, mid}, {C::Hide, F, {}}, {C::Hide, F, {}}, {C::Show, F, {}}, {C::Show, F, {}}},
         {"began", "cancelled"}, {"background", "foreground"}},
        {"a press in the background is ignored", kPhone, false,
         {{C::Hide, F, {}}, {C::Press, M, mid}, {C::Release, M, mid}, {C::Press, F, mid}, {C::Move, F, mid},
          {C::Release, F, mid}, {C::Show, F, {}}, {C::Press, F, mid}},
         {"began"}, {"background", "foreground"}},
        {"upright: a press on the banner stays off the game, then a press beside it is the touch", kPhone, true,
         {{C::Press, F, {10, 990}}, {C::Move, F, {10, 940}}, {C::Release, F, {10, 940}}, {C::Press, M, {10, 940}},
          {C::Release, M, {10, 940}}},
         {"began", "ended"}, {}},
        {"sideways: a press on the banner's middle stays off the game", {844, 390}, true,
         {{C::Press, F, {422, 380}}, {C::Move, F, {200, 380}}, {C::Release, F, {200, 380}}, {C::Press, M, {200, 380}},
          {C::Release, M, {200, 380}}},
         {"began", "ended"}, {}},
        {"sideways: a press on the banner's corner stays off the game", {844, 390}, true,
         {{C::Press, F, {610, 335}}, {C::Move, F, {422, 325}}, {C::Release, F, {422, 325}},
          {C::Press, M, {422, 325}}, {C::Release, M, {422, 325}}},
         {"began", "ended"}, {}},
        {"the mouse's release does not free the banner held by a finger", kPhone, true,
         {{C::Press, F, {10, 990}}, {C::Release, M, {10, 990}}, {C::Press, M, mid}, {C::Cancel, F, {}},
          {C::Press, M, mid}, {C::Release, M, mid}},
         {"began", "ended"}, {}},
        {"without the banner shown its band is the game's", kPhone, false,
         {{C::Press, F, {10, 990}}, {C::Release, F, {10, 990}}}, {"began", "ended"}, {}},
    };
    for (const Case& c : cases) {
        engine::HouseBannerAds banner({"1", "2", "3"});
        if (c.banner) {
            banner.registerSpotInline("1", "2", "3");
            // The banner has to be registered and shown before the steps run; while it is not
            // shown, a press on its band belongs to the game, as the last row expects.
            banner.show("3", 1, 1, 0, true);
            ASSERT_TRUE(banner.isShowing());
        }
        // The records belong to the fixture and would otherwise carry over from row to row. The
        // router is new each time for a like reason: the fourth row ends with its finger still
        // down.
        touches_.clear();
        lifecycle_.clear();
        engine::PointerRouter router = makeRouter(&banner);
        play(router, c.steps, c.view);
        EXPECT_EQ(touches_, c.touches) << c.what;
        EXPECT_EQ(lifecycle_, c.lifecycle) << c.what;
    }
}

}  // namespace
