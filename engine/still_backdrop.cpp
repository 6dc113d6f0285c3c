/*
 * Reduces drawn nodes to comparable looks and plans from them how many leading nodes a stored
 * picture can stand for. Each call of next measures the new frame against the looks and the still
 * count kept by the call before, so it belongs once to each frame, with the looks in drawing
 * order.
 */
#include "engine/still_backdrop.h"

#include <algorithm>
#include <utility>

namespace engine {

namespace {

// Compared exactly, with no tolerance: the smallest movement counts as a change.
bool sameTransform(const AffineTransform& one, const AffineTransform& other) {
    return one.a == other.a && one.b == other.b && one.c == other.c && one.d == other.d && one.tx == other.tx &&
           one.ty == other.ty;
}

std::size_t commonLeadingLooks(const std::vector<NodeLook>& one, const std::vector<NodeLook>& other) {
    const std::size_t shorter = std::min(one.size(), other.size());
    std::size_t index = 0;
    while (index < shorter && one[index] == other[index]) ++index;
    return index;
}

}  // namespace

NodeLook NodeLook::of(const Node& node) {
    NodeLook look;
    look.kind = node.kind();
    look.world = node.nodeToWorldTransform();
    look.size = node.contentSize();
    look.opacity = node.displayedOpacity();
    look.color = node.color();
    // The casts rely on kind() naming the node's real class.
    if (node.kind() == NodeKind::Sprite) {
        look.content = static_cast<const Sprite&>(node).picturePath();
    } else if (node.kind() == NodeKind::Label) {
        const auto& label = static_cast<const Label&>(node);
        look.content = label.shownText();
        look.fontPath = label.fontPath();
        look.fontSize = label.fontSize();
        look.alignment = label.alignment();
        look.verticalAlignment = label.verticalAlignment();
    }
    return look;
}

bool NodeLook::operator==(const NodeLook& other) const {
    return kind == other.kind && sameTransform(world, other.world) && size == other.size &&
           opacity == other.opacity && color == other.color && content == other.content &&
           fontPath == other.fontPath && fontSize == other.fontSize && alignment == other.alignment &&
           verticalAlignment == other.verticalAlignment;
}

StillBackdrop::Plan StillBackdrop::next(std::vector<NodeLook> frame) {
    const std::size_t still = commonLeadingLooks(frame, previous_);
    // A node joins only after two matching comparisons in a row. With 3 still before and 5 now, 3
    // are settled; if 5 stay still next time, 5 are.
    const std::size_t settled = std::min(still, previousStill_);
    previousStill_ = still;
    previous_ = std::move(frame);

    // Cleared even when there is nothing to redraw; later growth from zero asks for a redraw by
    // itself.
    bool redraw = std::exchange(lost_, false);
    // Shrinking doesn't wait: if the look at index 2 changes while 5 are held, still is 2 and the
    // picture drops to 2 nodes at once.
    if (still < nodes_) {
        nodes_ = still;
        redraw = true;
    } else if (settled > nodes_) {
        nodes_ = settled;
        redraw = true;
    }
    return {nodes_, redraw && nodes_ > 0};
}

}  // namespace engine
