/*
 * Checks how page pointer events turn into touches on an engine stage. Page points pass through
 * the letterbox into the 750 x 1334 design area, and a listener in the running scene records what
 * arrives. One pointer at a time may hold the touch; a hidden page or a press on the shown banner
 * keeps touches from the game. The lifecycle callbacks write to a separate list, so page changes
 * and touches are checked apart.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/house_banner.h"
#include "platform/web/web_input.h"

namespace {

using engine::Vec2;
using Pointer = engine::WebInput::Pointer;

// A stage whose running scene records every touch, and an input with recording lifecycle.
class WebInputTest : public ::testing::Test {
protected:
    // Runs before each test, so every test starts with a fresh scene on its own stage. The
    // listener's callbacks capture the fixture and write to its lists.
    void SetUp() override {
        auto scene = engine::Scene::create();
        auto listener = std::make_shared<engine::TouchListener>();
        listener->swallowTouches = true;
        listener->onTouchBegan = [this](const engine::Touch& t) {
            record("began", t.location);
            return true;
        };
        listener->onTouchMoved = [this](const engine::Touch& t) { record("moved", t.location); };
        listener->onTouchEnded = [this](const engine::Touch& t) { record("ended", t.location); };
        listener->onTouchCancelled = [this](const engine::Touch& t) { record("cancelled", t.location); };
        scene->addTouchListener(listener);
        stage_.runWithScene(std::move(scene));
    }

    // Without a banner the whole view belongs to the game. The input works on the fixture's
    // stage_, and its two callbacks, background first and foreground second, append to lifecycle_.
    engine::WebInput makeInput(const engine::HouseBannerAds* banner = nullptr) {
        return engine::WebInput(
            stage_, banner,
            {[this] { lifecycle_.push_back("background"); }, [this] { lifecycle_.push_back("foreground"); }});
    }

    void record(const char* what, Vec2 at) {
        touches_.push_back(what);
        points_.push_back(at);
    }

    engine::Stage stage_;
    // record() appends to touches_ and points_ together, so equal indices describe the same touch
    // event.
    std::vector<std::string> touches_;
    std::vector<Vec2> points_;
    std::vector<std::string> lifecycle_;
};

// A phone held upright: 375 x 1000 CSS pixels show the design area at half size, with bars of
// 166.5 above and below.
constexpr engine::Size kPhone{375, 1000};

TEST_F(WebInputTest, PagePointsMapThroughTheLetterboxBothWays) {
    const engine::WebInput input = makeInput();
    struct Case {
        engine::Size view;
        Vec2 page;
        Vec2 design;
    };
    // Page y grows downwards and design y upwards. On the phone the scale is 375 / 750 = 0.5, so
    // page y 500 gives (500 - 166.5) / 0.5 = 667 from the top, and 1334 - 667 = 667 from the
    // bottom. The 1500-wide view has scale 1 and bars of 375 at the sides.
    const Case cases[] = {
        {kPhone, {0, 166.5f}, {0, 1334}},
        {kPhone, {187.5f, 500}, {375, 667}},
        {kPhone, {375, 833.5f}, {750, 0}},
        {{1500, 1334}, {375, 0}, {0, 1334}},
        {{1500, 1334}, {1125, 1334}, {750, 0}},
    };
    for (const Case& c : cases) {
        const Vec2 design = input.toDesign(c.page, c.view);
        EXPECT_NEAR(design.x, c.design.x, 1e-3) << c.page.x << "," << c.page.y;
        EXPECT_NEAR(design.y, c.design.y, 1e-3) << c.page.x << "," << c.page.y;
        const Vec2 page = input.toView(c.design, c.view);
        EXPECT_NEAR(page.x, c.page.x, 1e-3);
        EXPECT_NEAR(page.y, c.page.y, 1e-3);
    }
}

TEST_F(WebInputTest, TheFirstPointerDownIsTheOnlyTouchUntilItIsLifted) {
    engine::WebInput input = makeInput();
    // The finger holds the touch from here, so the mouse's press, move and release leave no
    // record. The finger's last move comes after its release and is dropped too.
    input.press(Pointer::Finger, {187.5f, 500}, kPhone);
    input.press(Pointer::Mouse, {10, 300}, kPhone);
    input.move(Pointer::Mouse, {20, 300}, kPhone);
    input.release(Pointer::Mouse, {20, 300}, kPhone);
    input.move(Pointer::Finger, {0, 500}, kPhone);
    input.release(Pointer::Finger, {0, 500}, kPhone);
    input.move(Pointer::Finger, {30, 500}, kPhone);
    ASSERT_EQ(touches_, (std::vector<std::string>{"began", "moved", "ended"}));
    EXPECT_EQ(points_[0], (Vec2{375, 667}));
    EXPECT_EQ(points_[2], (Vec2{0, 667}));

    input.press(Pointer::Mouse, {187.5f, 500}, kPhone);
    input.cancel(Pointer::Finger);
    input.cancel(Pointer::Mouse);
    EXPECT_EQ(touches_.back(), "cancelled") << "the mouse holds the next touch";
}

TEST_F(WebInputTest, HidingCancelsTheTouchAndGoesToTheBackgroundOnce) {
    engine::WebInput input = makeInput();
    input.press(Pointer::Finger, {187.5f, 500}, kPhone);
    input.enterBackground();
    // A repeated call must not run the background callback again, and likewise for the foreground
    // below.
    input.enterBackground();
    input.press(Pointer::Finger, {187.5f, 500}, kPhone);
    input.release(Pointer::Finger, {187.5f, 500}, kPhone);
    input.enterForeground();
    input.enterForeground();
    EXPECT_EQ(touches_, (std::vector<std::string>{"began", "cancelled"}))
        << "a hidden page takes no touches";
    EXPECT_EQ(lifecycle_, (std::vector<std::string>{"background", "foreground"}));
    EXPECT_FALSE(input.inBackground());
}

TEST_F(WebInputTest, PressesOnTheShownBannerStayOffTheGameUprightAndSideways) {
    engine::HouseBannerAds banner({"1", "2", "3"});
    banner.registerSpotInline("1", "2", "3");
    banner.show("3", 1, 1, 0, true);
    ASSERT_TRUE(banner.isShowing());
    engine::WebInput input = makeInput(&banner);
    struct Case {
        engine::Size view;
        Vec2 onBanner;
        Vec2 offBanner;
    };
    // Upright the banner is the full 375 wide and 58.6 high; turned sideways (844 x 390) it is
    // as wide as the shorter side, 390 x 60.9, centred: x from 227 to 617.
    const Case cases[] = {
        {kPhone, {10, 990}, {10, 940}},
        {{844, 390}, {422, 380}, {200, 380}},
        {{844, 390}, {610, 335}, {422, 325}},
    };
    for (const Case& c : cases) {
        // Only touches_ is cleared, so its indices no longer match points_, which this test does
        // not read.
        touches_.clear();
        // Where the press lands decides for the whole gesture: moving off the banner before
        // lifting still sends the game nothing.
        input.press(Pointer::Finger, c.onBanner, c.view);
        input.move(Pointer::Finger, c.offBanner, c.view);
        input.release(Pointer::Finger, c.offBanner, c.view);
        EXPECT_TRUE(touches_.empty()) << c.onBanner.x << "," << c.onBanner.y;
        // The points lie close to the banner's edges: upright its top is at 1000 - 58.6 = 941.4,
        // so y 940 is just above it. Sideways the top is at 329.1, so y 335 is on it and 325 is
        // not, while x 200 is left of 227. That last point is also outside the design area and
        // still begins a touch.
        input.press(Pointer::Mouse, c.offBanner, c.view);
        input.release(Pointer::Mouse, c.offBanner, c.view);
        EXPECT_EQ(touches_, (std::vector<std::string>{"began", "ended"})) << c.offBanner.x << "," << c.offBanner.y;
    }
}

}  // namespace
