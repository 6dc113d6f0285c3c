#pragma once

#include "engine/geometry.h"
#include "engine/node.h"

// Whether a point falls on a sprite: the rectangle centred on the sprite's position whose size
// is its unscaled content size truncated to whole points, half sizes by integer division,
// border included. Scale and rotation never enlarge it. Buttons, water fleas, picture-book
// entries and popups use the same test. No sprite is never hit.
bool spriteContains(const engine::Node* sprite, engine::Vec2 point);
