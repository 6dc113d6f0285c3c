#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/geometry.h"
#include "engine/node.h"
#include "engine/platform.h"

namespace engine {

// What one drawn node puts on the screen. Nodes with equal looks, drawn in the same order over
// the same pixels, give the same pixels.
struct NodeLook {
    NodeKind kind = NodeKind::Node;
    AffineTransform world;
    Size size;
    std::uint8_t opacity = 255;
    Color3 color;
    // The picture path of a sprite, the text of a label.
    std::string content;
    std::string fontPath;
    float fontSize = 0.0f;
    TextAlignment alignment = TextAlignment::Left;
    VerticalAlignment verticalAlignment = VerticalAlignment::Top;

    static NodeLook of(const Node& node);
    bool operator==(const NodeLook& other) const;
};

// Decides, frame by frame, how many of the first drawn nodes are shown from the backdrop, a
// picture of them drawn once and copied under the rest of each frame. In the tank view these are
// the background, the tank's back, the items, the buttons and the coins; the water fleas move
// and so never join it.
//
// The backdrop holds the longest run of first nodes that has kept still over the last two
// frames. It is drawn again when one of them changes (it then holds the nodes before the change)
// and when the still run has grown, so a label that changes once costs two redraws and a node
// that changes every frame stays out of it for good.
class StillBackdrop {
public:
    struct Plan {
        // The first nodes of the frame the backdrop shows; the renderer draws the others.
        std::size_t nodes = 0;
        // Draw those nodes into the backdrop first.
        bool redraw = false;
    };

    // The plan for a frame drawing these looks, in drawing order.
    Plan next(std::vector<NodeLook> frame);
    // The looks of the frame last planned.
    const std::vector<NodeLook>& lastFrame() const { return previous_; }
    // The backdrop's picture is gone or no longer fits the output: the next frame redraws it.
    void invalidate() { lost_ = true; }

private:
    std::vector<NodeLook> previous_;
    std::size_t previousStill_ = 0;
    std::size_t nodes_ = 0;
    bool lost_ = false;
};

}  // namespace engine
