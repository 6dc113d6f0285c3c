#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/still_backdrop.h"

namespace {

using engine::NodeLook;
using engine::StillBackdrop;

// A frame of looks: one per node, told apart by its x position.
std::vector<NodeLook> frameAt(const std::vector<float>& xs) {
    std::vector<NodeLook> frame;
    for (const float x : xs) {
        NodeLook look;
        look.kind = engine::NodeKind::Sprite;
        look.content = "picture.png";
        look.world.tx = x;
        frame.push_back(look);
    }
    return frame;
}

TEST(StillBackdropTest, HoldsTheLeadingNodesThatKeepStill) {
    struct Frame {
        std::vector<float> xs;
        std::size_t nodes;
        bool redraw;
    };
    // Nodes 0 to 2 keep still, node 3 moves every frame, node 4 keeps still behind it.
    const Frame frames[] = {
        {{0, 10, 20, 30, 40}, 0, false},
        {{0, 10, 20, 31, 40}, 0, false},  // still for one frame only: not yet
        {{0, 10, 20, 32, 40}, 3, true},
        {{0, 10, 20, 33, 40}, 3, false},
        {{0, 10, 20, 34, 40}, 3, false},
        // Node 1 changes once: the backdrop shrinks to node 0, then takes node 1 back once it
        // has kept still again.
        {{0, 11, 20, 35, 40}, 1, true},
        {{0, 11, 20, 36, 40}, 1, false},
        {{0, 11, 20, 37, 40}, 3, true},
        // The moving node comes to rest: after two still frames the backdrop takes all five.
        {{0, 11, 20, 37, 40}, 3, false},
        {{0, 11, 20, 37, 40}, 5, true},
        {{0, 11, 20, 37, 40}, 5, false},
        // A node added in front of the others (a new screen) leaves nothing in common.
        {{5, 0, 11, 20, 37, 40}, 0, false},
    };
    StillBackdrop backdrop;
    int index = 0;
    for (const Frame& frame : frames) {
        const StillBackdrop::Plan plan = backdrop.next(frameAt(frame.xs));
        EXPECT_EQ(plan.nodes, frame.nodes) << "frame " << index;
        EXPECT_EQ(plan.redraw, frame.redraw) << "frame " << index;
        ++index;
    }
}

TEST(StillBackdropTest, ANodeChangingEveryOtherFrameDoesNotRedrawEveryFrame) {
    StillBackdrop backdrop;
    int redraws = 0;
    for (int frame = 0; frame < 40; ++frame) {
        const float blinking = frame % 2 == 0 ? 10.0f : 11.0f;
        const StillBackdrop::Plan plan = backdrop.next(frameAt({0, blinking, 20}));
        if (plan.redraw) ++redraws;
        if (frame >= 2) {
            EXPECT_EQ(plan.nodes, 1u) << "frame " << frame;
        }
    }
    EXPECT_EQ(redraws, 1);
}

TEST(StillBackdropTest, EveryDrawnPropertyCountsAsAChange) {
    struct Case {
        const char* what;
        std::function<void(NodeLook&)> change;
    };
    const Case cases[] = {
        {"turned", [](NodeLook& look) { look.world.b = 0.5f; }},
        {"scaled", [](NodeLook& look) { look.world.d = 0.7f; }},
        {"resized", [](NodeLook& look) { look.size.width = 12.0f; }},
        {"faded", [](NodeLook& look) { look.opacity = 254; }},
        {"tinted", [](NodeLook& look) { look.color = {255, 0, 0}; }},
        {"new picture or text", [](NodeLook& look) { look.content = "other.png"; }},
        {"other font", [](NodeLook& look) { look.fontPath = "fonts/other.ttf"; }},
        {"other size", [](NodeLook& look) { look.fontSize = 30.0f; }},
        {"aligned", [](NodeLook& look) { look.alignment = engine::TextAlignment::Right; }},
        {"aligned vertically", [](NodeLook& look) { look.verticalAlignment = engine::VerticalAlignment::Bottom; }},
        {"other kind", [](NodeLook& look) { look.kind = engine::NodeKind::Label; }},
    };
    for (const Case& c : cases) {
        StillBackdrop backdrop;
        for (int frame = 0; frame < 3; ++frame) backdrop.next(frameAt({0, 10}));
        std::vector<NodeLook> changed = frameAt({0, 10});
        c.change(changed[1]);
        const StillBackdrop::Plan plan = backdrop.next(std::move(changed));
        EXPECT_EQ(plan.nodes, 1u) << c.what;
        EXPECT_TRUE(plan.redraw) << c.what;
    }
}

}  // namespace
