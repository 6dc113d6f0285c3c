#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "engine/geometry.h"
#include "engine/node.h"

namespace engine {

// A node as it is drawn, with its depth below the root.
struct DrawnNode {
    const Node* node;
    int depth;
};

// The nodes the renderer draws, in its order: hidden nodes and everything below them are left
// out.
std::vector<DrawnNode> drawnNodes(const Node& root);

// One line per drawn node: depth, kind, world x and y of its anchor point, width and height,
// shown opacity, then the picture path or the text in double quotes.
void dumpScene(const Node& root, std::ostream& out);

// The centre, in world coordinates, of the top-most drawn sprite whose picture path holds the
// text; nothing when no drawn sprite does.
std::optional<Vec2> topmostSpriteCentre(const Node& root, const std::string& pictureText);

const char* kindName(NodeKind kind);

}  // namespace engine
