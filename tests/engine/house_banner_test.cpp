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

    // The game's lowest corners stand above the banner in that window.
    const engine::Letterbox box = engine::fitBesideBanner({750, 1334}, window, &ads);
    EXPECT_FALSE(ads.covers(box.toOutput({1, 1}), window));
    EXPECT_FALSE(ads.covers(box.toOutput({749, 1}), window));
}

// The game is fitted into the window less the banner's band: a tall phone keeps its picture
// (the bar below the game already holds the banner), a wide window shows the game smaller,
// standing on the band. An account that never shows a banner keeps no band.
TEST(HouseBannerTest, TheGameIsFittedAboveTheBannersBand) {
    const engine::HouseBannerAds ads({"1", "2", "3"});
    const engine::HouseBannerAds never({"1", "2", "x"});
    struct Case {
        const char* window;
        engine::Size output;
        const engine::HouseBannerAds* banner;
        float scale;
        engine::Vec2 offset;
    };
    const Case cases[] = {
        // 390 wide: the game is 693.7 high, 75.2 above and below it; the banner is 60.9 high.
        {"phone upright", {390, 844}, &ads, 0.52f, {0, 75.16f}},
        {"phone sideways", {844, 390}, &ads, 329.0625f / 1334, {422 - 375 * 329.0625f / 1334, 0}},
        {"desktop window", {1200, 600}, &ads, 506.25f / 1334, {600 - 375 * 506.25f / 1334, 0}},
        // The design's own shape, as a headless picture: the game shrinks to leave the band.
        {"design size", {750, 1334}, &ads, (1334 - 117.1875f) / 1334, {375 - 375 * (1334 - 117.1875f) / 1334, 0}},
        {"no banner ever", {844, 390}, &never, 390.0f / 1334, {422 - 375 * 390.0f / 1334, 0}},
        {"no banner service", {844, 390}, nullptr, 390.0f / 1334, {422 - 375 * 390.0f / 1334, 0}},
    };
    for (const Case& c : cases) {
        const engine::Letterbox box = engine::fitBesideBanner({750, 1334}, c.output, c.banner);
        EXPECT_NEAR(box.scale(), c.scale, 1e-4f) << c.window;
        EXPECT_NEAR(box.offset().x, c.offset.x, 0.01f) << c.window;
        EXPECT_NEAR(box.offset().y, c.offset.y, 0.01f) << c.window;
        const float bottom = box.offset().y + box.areaSize().height;
        const float bandTop = c.banner != nullptr ? c.output.height - c.banner->bandHeight(c.output) : c.output.height;
        EXPECT_LE(bottom, bandTop + 1e-3f) << c.window;
    }
}

}  // namespace
