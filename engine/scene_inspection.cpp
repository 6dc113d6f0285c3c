/*
 * Flattens a node tree into drawing order, then prints or searches the result. drawnNodes starts
 * the recursive collect at depth 0, and both dumpScene and topmostSpriteCentre walk the list it
 * returns. The list holds plain pointers into the tree, so it is usable only while those nodes
 * live.
 */
#include "engine/scene_inspection.h"

#include <cmath>
#include <cstdio>
#include <ostream>

namespace engine {

namespace {

void collect(const Node& node, int depth, std::vector<DrawnNode>& out) {
    if (!node.isVisible()) return;
    const std::vector<Node*> children = node.childrenInDrawingOrder();
    auto child = children.begin();
    // Children with a negative z-order are drawn behind their parent, so they go into the list
    // before it: orders -1, 0 and 2 give child, parent, child, child. The split relies on
    // childrenInDrawingOrder putting the negative ones first.
    for (; child != children.end() && (*child)->localZOrder() < 0; ++child) collect(**child, depth + 1, out);
    out.push_back({&node, depth});
    for (; child != children.end(); ++child) collect(**child, depth + 1, out);
}

// Up to two decimals, with no trailing zeros: 375, 667.5, 0.33.
std::string number(float value) {
    double rounded = std::round(static_cast<double>(value) * 100.0) / 100.0;
    if (rounded == 0.0) rounded = 0.0;  // no "-0"
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", rounded);
    // Two fixed decimals keep the stripping inside the fraction: "375.00" loses its zeros and then
    // its point, while "667.50" stops at 667.5.
    std::string result(text);
    while (result.back() == '0') result.pop_back();
    if (result.back() == '.') result.pop_back();
    return result;
}

std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        // A raw line break would split one node's record over two lines.
        if (c == '\n') {
            out += "\\n";
            continue;
        }
        out += c;
    }
    return out + "\"";
}

}  // namespace

const char* kindName(NodeKind kind) {
    switch (kind) {
    case NodeKind::Scene: return "scene";
    case NodeKind::Layer: return "layer";
    case NodeKind::Sprite: return "sprite";
    case NodeKind::Label: return "label";
    case NodeKind::Node: return "node";
    }
    return "node";
}

std::vector<DrawnNode> drawnNodes(const Node& root) {
    std::vector<DrawnNode> nodes;
    collect(root, 0, nodes);
    return nodes;
}

void dumpScene(const Node& root, std::ostream& out) {
    for (const DrawnNode& drawn : drawnNodes(root)) {
        const Node& node = *drawn.node;
        const Size size = node.contentSize();
        const Vec2 anchor = node.anchorPoint();
        // The anchor is a fraction of the size, so it is scaled first: 0.5, 0.5 on a 100 by 40
        // node gives the local point 50, 20.
        const Vec2 world = node.convertToWorldSpace({anchor.x * size.width, anchor.y * size.height});
        out << drawn.depth << ' ' << kindName(node.kind()) << ' ' << number(world.x) << ' ' << number(world.y)
            << ' ' << number(size.width) << ' ' << number(size.height) << ' '
            << static_cast<int>(node.displayedOpacity());
        if (node.kind() == NodeKind::Sprite) {
            out << ' ' << quoted(static_cast<const Sprite&>(node).picturePath());
        } else if (node.kind() == NodeKind::Label) {
            // A label its box breaks shows its text as drawn too.
            const auto& label = static_cast<const Label&>(node);
            out << ' ' << quoted(label.text());
            if (label.shownText() != label.text()) out << " shown " << quoted(label.shownText());
        }
        out << '\n';
    }
}

std::optional<Vec2> topmostSpriteCentre(const Node& root, const std::string& pictureText) {
    std::optional<Vec2> centre;
    for (const DrawnNode& drawn : drawnNodes(root)) {
        if (drawn.node->kind() != NodeKind::Sprite) continue;
        const auto& sprite = static_cast<const Sprite&>(*drawn.node);
        // An empty pictureText is found in every path, so it matches any drawn sprite.
        if (sprite.picturePath().find(pictureText) == std::string::npos) continue;
        const Size size = sprite.contentSize();
        // Later nodes are drawn over earlier ones, so each match replaces the one before and the
        // last is the top-most.
        centre = sprite.convertToWorldSpace({size.width * 0.5f, size.height * 0.5f});
    }
    return centre;
}

}  // namespace engine
