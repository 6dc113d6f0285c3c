#include <gtest/gtest.h>

#include "engine/house_banner.h"
#include "engine/letterbox.h"

namespace {

// The banner is 320:50 at the width of the output's shorter side, centred on the bottom edge, so
// a window turned sideways keeps a phone's banner instead of one as wide as the window.
TEST(HouseBannerTest, StandsCentredOnTheBottomEdgeAtTheShorterSide) {
    struct Case {
        const char* window;
        engine::Size output;
        engine::Vec2 origin;
        engine::Size size;
    };
    const Case cases[] = {
        {"portrait", {640, 1000}, {0, 900}, {640, 100}},
        {"phone portrait", {375, 667}, {0, 608.40625f}, {375, 58.59375f}},
        {"landscape", {1200, 600}, {300, 506.25f}, {600, 93.75f}},
        {"square", {800, 800}, {0, 675}, {800, 125}},
    };
    for (const Case& c : cases) {
        const auto area = engine::HouseBannerAds::areaIn(c.output);
        EXPECT_FLOAT_EQ(area.origin.x, c.origin.x) << c.window;
        EXPECT_FLOAT_EQ(area.origin.y, c.origin.y) << c.window;
        EXPECT_FLOAT_EQ(area.size.width, c.size.width) << c.window;
        EXPECT_FLOAT_EQ(area.size.height, c.size.height) << c.window;
    }
}

// In a landscape window the banner stays inside the window's bottom strip under the game and
// leaves the black bars beside it and everything above it to the game.
TEST(HouseBannerTest, TakesTapsOnlyOnItsOwnAreaOnceShown) {
    engine::HouseBannerAds ads({"34816", "135002", "1"});
    const engine::Size window{1200, 600};
    EXPECT_FALSE(ads.covers({600, 590}, window)) << "not yet shown";
    ads.registerSpotInline("34816", "135002", "1");
    ads.show("1", 1, 1, 0, true);
    ASSERT_TRUE(ads.isShowing());
    struct Case {
        engine::Vec2 point;
        bool covered;
    };
    const Case cases[] = {
        {{600, 590}, true},  {{300, 599}, true},  {{899, 507}, true},
        {{299, 590}, false}, {{900, 590}, false}, {{600, 506}, false},
        {{100, 590}, false}, {{1150, 590}, false}, {{600, 300}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ads.covers(c.point, window), c.covered) << c.point.x << "," << c.point.y;
    }

    // The shop's lowest button (the ornaments', centred 250 design points above the bottom)
    // can still be tapped in that window.
    const engine::Letterbox box = engine::Letterbox::fit({750, 1334}, window);
    EXPECT_FALSE(ads.covers(box.toOutput({375, 250}), window));
}

}  // namespace
