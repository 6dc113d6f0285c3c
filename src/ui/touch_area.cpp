#include "ui/touch_area.h"

#include <algorithm>

#include "engine/engine.h"

namespace {

TouchRect grownAbout(const TouchRect& picture, float minimumSide) {
    TouchRect area = picture;
    if (picture.width() < minimumSide) {
        const float middle = (picture.left + picture.right) * 0.5f;
        area.left = middle - minimumSide * 0.5f;
        area.right = middle + minimumSide * 0.5f;
    }
    if (picture.height() < minimumSide) {
        const float middle = (picture.bottom + picture.top) * 0.5f;
        area.bottom = middle - minimumSide * 0.5f;
        area.top = middle + minimumSide * 0.5f;
    }
    return area;
}

bool overlap(const TouchRect& a, const TouchRect& b) {
    return a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
}

float areaOf(const TouchRect& rect) {
    return std::max(rect.width(), 0.0f) * std::max(rect.height(), 0.0f);
}

// `area` (grown from `picture`) cut back on one axis to its side of the middle of the space
// between its picture and `other`'s, never into its own picture: where two pictures overlap,
// the group's order decides, as it always has.
TouchRect cutAcrossX(TouchRect area, const TouchRect& picture, const TouchRect& other) {
    if (picture.left + picture.right <= other.left + other.right) {
        area.right = std::min(area.right, std::max((picture.right + other.left) * 0.5f, picture.right));
    } else {
        area.left = std::max(area.left, std::min((picture.left + other.right) * 0.5f, picture.left));
    }
    return area;
}

TouchRect cutAcrossY(TouchRect area, const TouchRect& picture, const TouchRect& other) {
    if (picture.bottom + picture.top <= other.bottom + other.top) {
        area.top = std::min(area.top, std::max((picture.top + other.bottom) * 0.5f, picture.top));
    } else {
        area.bottom = std::max(area.bottom, std::min((picture.bottom + other.top) * 0.5f, picture.bottom));
    }
    return area;
}

// Two targets split along the axis that leaves the two of them more area together, so a button
// beside another's corner keeps its full reach the other way. The choice is the same seen from
// either target. A target that does not grow keeps its own rectangle.
bool splitAcrossX(const TouchRect& grown, const TouchRect& picture, const TouchRect& otherGrown,
                  const TouchRect& otherPicture, bool otherGrows) {
    const auto kept = [&](auto cut) {
        const float own = areaOf(cut(grown, picture, otherPicture));
        return own + (otherGrows ? areaOf(cut(otherGrown, otherPicture, picture)) : areaOf(otherPicture));
    };
    return kept(cutAcrossX) >= kept(cutAcrossY);
}

void splitAgainst(TouchRect& area, const TouchRect& grown, const TouchRect& picture, const TouchRect& otherGrown,
                  const TouchRect& otherPicture, bool otherGrows) {
    area = splitAcrossX(grown, picture, otherGrown, otherPicture, otherGrows) ? cutAcrossX(area, picture, otherPicture)
                                                                              : cutAcrossY(area, picture, otherPicture);
}

}  // namespace

std::optional<TouchRect> hitRectOf(const engine::Node* sprite) {
    if (sprite == nullptr) return std::nullopt;
    const engine::Node* parent = sprite->parent();
    const engine::Vec2 centre = parent != nullptr ? parent->convertToWorldSpace(sprite->position()) : sprite->position();
    const engine::Size size = sprite->contentSize();
    const int width = static_cast<int>(size.width);
    const int height = static_cast<int>(size.height);
    const float left = centre.x - static_cast<float>(width / 2);
    const float bottom = centre.y - static_cast<float>(height / 2);
    return TouchRect{left, bottom, left + static_cast<float>(width), bottom + static_cast<float>(height)};
}

std::vector<std::optional<TouchRect>> touchAreas(const std::vector<const engine::Node*>& buttons,
                                                 float minimumSide, const std::vector<TouchRect>& keepOff) {
    std::vector<std::optional<TouchRect>> pictures;
    pictures.reserve(buttons.size());
    for (const engine::Node* button : buttons) pictures.push_back(hitRectOf(button));

    std::vector<std::optional<TouchRect>> areas;
    areas.reserve(buttons.size());
    for (const std::optional<TouchRect>& picture : pictures) {
        areas.push_back(picture ? std::optional(grownAbout(*picture, minimumSide)) : std::nullopt);
    }
    // Each cut depends only on the two pictures, so the result is the same in any order.
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (!areas[i]) continue;
        const TouchRect grown = grownAbout(*pictures[i], minimumSide);
        for (std::size_t j = 0; j < buttons.size(); ++j) {
            if (j == i || !pictures[j]) continue;
            const TouchRect otherGrown = grownAbout(*pictures[j], minimumSide);
            if (overlap(grown, otherGrown)) splitAgainst(*areas[i], grown, *pictures[i], otherGrown, *pictures[j], true);
        }
        for (const TouchRect& fixed : keepOff) {
            if (overlap(grown, fixed)) splitAgainst(*areas[i], grown, *pictures[i], fixed, fixed, false);
        }
    }
    return areas;
}

float minimumTouchSide() {
    return engine::Engine::get().stage().minimumTouchSide();
}

std::optional<std::size_t> touchedButton(const std::vector<const engine::Node*>& buttons, engine::Vec2 point,
                                         const std::vector<TouchRect>& keepOff) {
    const std::vector<std::optional<TouchRect>> areas = touchAreas(buttons, minimumTouchSide(), keepOff);
    for (std::size_t i = 0; i < areas.size(); ++i) {
        if (areas[i] && areas[i]->contains(point)) return i;
    }
    return std::nullopt;
}
