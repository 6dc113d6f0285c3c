#include <memory>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "engine/node.h"
#include "ui/touch_area.h"

namespace {

// Sprites stand-ins in a plain parent at the origin, as a screen's buttons stand in its layer.
class TouchAreaTest : public ::testing::Test {
protected:
    const engine::Node* button(engine::Vec2 centre, engine::Size size) {
        std::unique_ptr<engine::Node> box = engine::Node::create();
        box->setPosition(centre);
        box->setContentSize(size);
        return layer_->addChild(std::move(box));
    }

    static void expectArea(const std::optional<TouchRect>& area, TouchRect expected, const char* what) {
        ASSERT_TRUE(area.has_value()) << what;
        EXPECT_FLOAT_EQ(area->left, expected.left) << what;
        EXPECT_FLOAT_EQ(area->bottom, expected.bottom) << what;
        EXPECT_FLOAT_EQ(area->right, expected.right) << what;
        EXPECT_FLOAT_EQ(area->top, expected.top) << what;
    }

    std::unique_ptr<engine::Node> layer_ = engine::Node::create();
};

TEST_F(TouchAreaTest, ASmallPictureGrowsAboutItsCentreAndALargeOneKeepsItsHitRectangle) {
    const engine::Node* close = button({375, 300}, {180, 60});
    const engine::Node* tiny = button({100, 1000}, {40.9f, 30});
    const auto areas = touchAreas({close, tiny}, 85.0f);
    // Wide enough already; only the height grows.
    expectArea(areas[0], {285, 257.5f, 465, 342.5f}, "close");
    expectArea(areas[1], {57.5f, 957.5f, 142.5f, 1042.5f}, "tiny");
}

// The tank view's row (130 wide, 150 apart) in a window that shows the game small: a fingertip
// is 178 points there, so the neighbours split the space between them at its middle and the
// outer edges keep their growth.
TEST_F(TouchAreaTest, ButtonsTooCloseForAFingertipEachSplitTheSpaceBetweenThem) {
    const engine::Node* book = button({150, 1200}, {130, 130});
    const engine::Node* bait = button({300, 1200}, {130, 130});
    const engine::Node* shop = button({450, 1200}, {130, 130});
    // Over the shop's top-right corner, 6 points into it: split side by side, which leaves the
    // two more than one above the other, the pictures' own overlap going to the earlier.
    const engine::Node* help = button({540, 1294}, {90, 70});
    const auto areas = touchAreas({book, bait, shop, help}, 178.0f);
    expectArea(areas[0], {61, 1111, 225, 1289}, "book");
    expectArea(areas[1], {225, 1111, 375, 1289}, "bait");
    expectArea(areas[2], {375, 1111, 515, 1289}, "shop");
    expectArea(areas[3], {495, 1205, 629, 1383}, "help");

    struct Case {
        engine::Vec2 point;
        std::optional<std::size_t> touched;
    };
    const Case cases[] = {
        {{224, 1200}, 0},  {{226, 1200}, 1},  {{374, 1280}, 1}, {{376, 1110.5f}, std::nullopt},
        {{500, 1263}, 2},  {{520, 1263}, 3},  {{620, 1380}, 3}, {{700, 1200}, std::nullopt},
    };
    for (const Case& c : cases) {
        std::optional<std::size_t> touched;
        for (std::size_t i = 0; i < areas.size() && !touched; ++i) {
            if (areas[i]->contains(c.point)) touched = i;
        }
        EXPECT_EQ(touched, c.touched) << c.point.x << ", " << c.point.y;
    }
}

TEST_F(TouchAreaTest, AButtonKeepsOffTargetsThatDoNotGrowAndAMissingSpriteIsNeverTouched) {
    // The picture book's previous button (100 x 100) beside an entry 30 points to its right.
    const engine::Node* prev = button({50, 200}, {100, 100});
    const TouchRect entry{130, 120, 300, 280};
    const auto areas = touchAreas({prev, nullptr}, 178.0f, {entry});
    expectArea(areas[0], {-39, 111, 115, 289}, "prev");
    EXPECT_FALSE(areas[1].has_value());
}

// Inside a panel scaled by 1.2 the button's centre moves with the scale, its area does not grow
// with it.
TEST_F(TouchAreaTest, HitRectangleOfASpriteInAScaledPanelIsItsUnscaledSizeAtItsWorldCentre) {
    std::unique_ptr<engine::Node> panel = engine::Node::create();
    panel->setContentSize({460, 580});
    panel->setAnchorPoint({0.5f, 0.5f});
    panel->setPosition({375, 667});
    panel->setScale(1.2f);
    std::unique_ptr<engine::Node> child = engine::Node::create();
    child->setContentSize({150, 70});
    child->setPosition({100, 110});
    const engine::Node* yes = panel->addChild(std::move(child));
    // 375 + (100 - 230) * 1.2 = 219, 667 + (110 - 290) * 1.2 = 451.
    expectArea(hitRectOf(yes), {144, 416, 294, 486}, "yes");
    EXPECT_FALSE(hitRectOf(nullptr).has_value());
}

}  // namespace
