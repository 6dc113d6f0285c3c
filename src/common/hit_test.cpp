/*
 * Tests a point against a box built from whole-number sizes.
 */
#include "common/hit_test.h"

bool spriteContains(const engine::Node* sprite, engine::Vec2 point) {
    if (sprite == nullptr) return false;
    const engine::Vec2 centre = sprite->position();
    const engine::Size size = sprite->contentSize();
    const int width = static_cast<int>(size.width);
    const int height = static_cast<int>(size.height);
    // An odd size makes the box lean right and up: width 101 has a half of 50, so it runs from x -
    // 50 to x + 51.
    const float left = centre.x - static_cast<float>(width / 2);
    const float bottom = centre.y - static_cast<float>(height / 2);
    return point.x >= left && point.x <= left + static_cast<float>(width) && point.y >= bottom &&
           point.y <= bottom + static_cast<float>(height);
}
