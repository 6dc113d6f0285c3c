/*
 * Pins the order of AffineTransform::after: its argument acts first, so {1, 1} is doubled, then
 * shifted to {12, 2}.
 */
#include <gtest/gtest.h>

#include "engine/geometry.h"

TEST(AffineTransform, ComposesInnerFirst) {
    const engine::AffineTransform shift{1, 0, 0, 1, 10, 0};
    const engine::AffineTransform twice{2, 0, 0, 2, 0, 0};
    const engine::Vec2 p = shift.after(twice).apply({1, 1});
    EXPECT_FLOAT_EQ(p.x, 12.0f);
    EXPECT_FLOAT_EQ(p.y, 2.0f);
}
