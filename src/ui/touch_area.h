#pragma once

#include <optional>
#include <vector>

#include "engine/geometry.h"
#include "engine/node.h"

// A rectangle in world coordinates (design points, y up), border included.
struct TouchRect {
    float left = 0.0f;
    float bottom = 0.0f;
    float right = 0.0f;
    float top = 0.0f;

    bool contains(engine::Vec2 point) const {
        return point.x >= left && point.x <= right && point.y >= bottom && point.y <= top;
    }
    float width() const { return right - left; }
    float height() const { return top - bottom; }
};

// Where a sprite is hit in world coordinates: the rectangle of spriteContains (its unscaled
// content size truncated, half sizes by integer division) around the point where its centre
// is drawn, also when it sits inside a scaled panel. Nothing without a sprite.
std::optional<TouchRect> hitRectOf(const engine::Node* sprite);

// The touch areas of a group of buttons shown together (a screen's or a popup's), in the
// group's order. Each is its button's hit rectangle grown about its centre to at least
// `minimumSide` each way, so that a fingertip finds a small picture; the growth may reach past
// the picture, and past the game's edge into the bars beside it. Where two grown areas would
// overlap, the space between the two pictures is split at its middle, along the axis that
// leaves the two more area together. `keepOff` holds targets that do not grow (the picture book's
// entries): a button's area is split against them the same way. A button without a sprite
// has an empty area that nothing hits.
std::vector<std::optional<TouchRect>> touchAreas(const std::vector<const engine::Node*>& buttons,
                                                 float minimumSide,
                                                 const std::vector<TouchRect>& keepOff = {});

// The stage's minimum touch side: a fingertip, in design points, as the screen shows the game.
float minimumTouchSide();

// The index of the first button of the group whose touch area holds the point, at the stage's
// minimum touch side; nothing when none does.
std::optional<std::size_t> touchedButton(const std::vector<const engine::Node*>& buttons, engine::Vec2 point,
                                         const std::vector<TouchRect>& keepOff = {});
