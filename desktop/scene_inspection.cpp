/*
 * Flattens a scene tree into a list of visible nodes in drawing order, then reads that list for
 * two purposes: a text dump with one line per node, and the centre of the topmost sprite whose
 * picture path holds a given text. Both go through drawnNodes, so they agree on what is visible
 * and what lies on top. The list holds plain pointers into the tree, so it is good only while
 * those nodes exist.
 */
#include "desktop/scene_inspection.h"

#include <cmath>
#include <cstdio>
#include <ostream>

namespace desktop {

namespace {

// Children with a negative localZOrder go before their parent and the others after it, which
// relies on childrenInDrawingOrder listing the negative ones first. Children at -1, 0 and 2 give
// the order -1, parent, 0, 2. A hidden node drops its whole subtree.
void collect(const engine::Node& node, int depth, std::vector<DrawnNode>& out) {
    if (!node.isVisible()) return;
    const std::vector<engine::Node*> children = node.childrenInDrawingOrder();
    auto child = children.begin();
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
    // The decimal point stops the loop below, so zeros before it survive: "100.00" becomes "100."
    // and then "100".
    std::string result(text);
    while (result.back() == '0') result.pop_back();
    if (result.back() == '.') result.pop_back();
    return result;
}

std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        if (c == '\n') {
            out += "\\n";
            continue;
        }
        out += c;
    }
    return out + "\"";
}

}  // namespace

const char* kindName(engine::NodeKind kind) {
    switch (kind) {
    case engine::NodeKind::Scene: return "scene";
    case engine::NodeKind::Layer: return "layer";
    case engine::NodeKind::Sprite: return "sprite";
    case engine::NodeKind::Label: return "label";
    case engine::NodeKind::Node: return "node";
    }
    return "node";
}

std::vector<DrawnNode> drawnNodes(const engine::Node& root) {
    std::vector<DrawnNode> nodes;
    collect(root, 0, nodes);
    return nodes;
}

void dumpScene(const engine::Node& root, std::ostream& out) {
    for (const DrawnNode& drawn : drawnNodes(root)) {
        const engine::Node& node = *drawn.node;
        const engine::Size size = node.contentSize();
        const engine::Vec2 anchor = node.anchorPoint();
        // The anchor is a fraction of the size: 0.5, 0.5 on a node of 100 by 50 is the local point
        // 50, 25.
        const engine::Vec2 world = node.convertToWorldSpace({anchor.x * size.width, anchor.y * size.height});
        out << drawn.depth << ' ' << kindName(node.kind()) << ' ' << number(world.x) << ' ' << number(world.y)
            << ' ' << number(size.width) << ' ' << number(size.height) << ' '
            << static_cast<int>(node.displayedOpacity());
        if (node.kind() == engine::NodeKind::Sprite) {
            out << ' ' << quoted(static_cast<const engine::Sprite&>(node).picturePath());
        } else if (node.kind() == engine::NodeKind::Label) {
            out << ' ' << quoted(static_cast<const engine::Label&>(node).text());
        }
        out << '\n';
    }
}

std::optional<engine::Vec2> topmostSpriteCentre(const engine::Node& root, const std::string& pictureText) {
    std::optional<engine::Vec2> centre;
    for (const DrawnNode& drawn : drawnNodes(root)) {
        if (drawn.node->kind() != engine::NodeKind::Sprite) continue;
        const auto& sprite = static_cast<const engine::Sprite&>(*drawn.node);
        if (sprite.picturePath().find(pictureText) == std::string::npos) continue;
        const engine::Size size = sprite.contentSize();
        // No early exit: a later match is drawn over an earlier one, so the last one must win.
        centre = sprite.convertToWorldSpace({size.width * 0.5f, size.height * 0.5f});
    }
    return centre;
}

}  // namespace desktop
