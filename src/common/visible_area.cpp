/*
 * Adds the origin because the visible area need not start at zero: origin (0, 100) and size 640 x
 * 960 give (320, 580).
 */
#include "common/visible_area.h"

#include "engine/engine.h"

engine::Vec2 visibleCentre() {
    const engine::Stage& stage = engine::Engine::get().stage();
    const engine::Vec2 origin = stage.visibleOrigin();
    const engine::Size size = stage.visibleSize();
    return {origin.x + size.width * 0.5f, origin.y + size.height * 0.5f};
}
