/*
 * Pins down the rectangle in which spriteContains counts a point as a hit, using plain nodes
 * without a picture. Points on an edge are paired with points just beyond it, so a change in
 * rounding or in the edge comparison shows up. All coordinates are exact or lie clearly on one
 * side.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/node.h"
#include "support/headless_stage.h"
#include "ui/hit_test.h"

namespace {

struct HitCase {
    engine::Vec2 point;
    bool hit;
};

void expectHits(const engine::Node& sprite, const std::vector<HitCase>& cases) {
    for (const HitCase& c : cases) {
        EXPECT_EQ(spriteContains(&sprite, c.point), c.hit) << c.point.x << ", " << c.point.y;
    }
}

std::unique_ptr<engine::Node> boxAt(engine::Vec2 centre, engine::Size size) {
    std::unique_ptr<engine::Node> box = engine::Node::create();
    box->setPosition(centre);
    box->setContentSize(size);
    return box;
}

// Half of 75 is taken as 37, so the left edge is 100 - 37 = 63 and the right edge 63 + 75 = 138,
// both included.
TEST(SpriteHitRectangle, OddSizeKeepsTheIntegerHalfOnTheLeftAndTheBorderInside) {
    const std::unique_ptr<engine::Node> box = boxAt({100, 100}, {75, 75});
    expectHits(*box, {
        {{63, 100}, true},    {{62.9f, 100}, false}, {{138, 100}, true},  {{138.1f, 100}, false},
        {{100, 63}, true},    {{100, 62.9f}, false}, {{100, 138}, true},  {{100, 138.1f}, false},
        {{63, 63}, true},     {{138, 138}, true},    {{62, 139}, false},  {{100, 100}, true},
    });
}

// 60.9 counts as 60, which gives edges at 70 and 130.
TEST(SpriteHitRectangle, FractionalSizeIsTruncatedBeforeHalving) {
    const std::unique_ptr<engine::Node> box = boxAt({100, 100}, {60.9f, 60.9f});
    expectHits(*box, {
        {{70, 100}, true}, {{69.9f, 100}, false}, {{130, 100}, true}, {{130.1f, 100}, false},
        {{100, 70}, true}, {{100, 130}, true},    {{100, 130.5f}, false},
    });
}

// Neither scale nor rotation counts: the edge stays at 138, though the doubled sprite is drawn
// further out.
TEST(SpriteHitRectangle, ScaleDoesNotEnlargeIt) {
    const std::unique_ptr<engine::Node> box = boxAt({100, 100}, {75, 75});
    box->setScale(2.0f);
    box->setRotation(45.0f);
    expectHits(*box, {{{138, 100}, true}, {{139, 100}, false}, {{100, 30}, false}});
}

TEST(SpriteHitRectangle, NoSpriteIsNeverHit) {
    EXPECT_FALSE(spriteContains(nullptr, {0, 0}));
}

}  // namespace
