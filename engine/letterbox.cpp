/*
 * Fits the design area into an output at one uniform scale and maps points between design points
 * (y up) and output pixels (y down). The other methods read the scale and offset that fitAbove
 * sets.
 */
#include "engine/letterbox.h"

#include <algorithm>
#include <cmath>

namespace engine {

Letterbox Letterbox::fitAbove(Size design, Size output, float bottomBand) {
    Letterbox box;
    box.design_ = design;
    const float band = std::clamp(bottomBand, 0.0f, output.height);
    const float usableHeight = output.height - band;
    if (design.width <= 0.0f || design.height <= 0.0f || output.width <= 0.0f || usableHeight <= 0.0f) {
        return box;
    }
    box.scale_ = std::min(output.width / design.width, usableHeight / design.height);
    const float height = design.height * box.scale_;
    // Centred in the whole output unless that reaches into the band, else moved up to rest on it:
    // 320 by 480 in 640 by 1100 with a band of 100 is 960 high at scale 2, so its top is the
    // smaller of 70 and 40.
    box.offset_ = {(output.width - design.width * box.scale_) * 0.5f,
                   std::min((output.height - height) * 0.5f, usableHeight - height)};
    return box;
}

PixelRect Letterbox::pixelArea() const {
    const Size size = areaSize();
    // Edges are rounded, not the size: a left of 10.4 and a width of 100.4 cover pixels 10 to 111,
    // which is 101 wide.
    const int left = static_cast<int>(std::lround(offset_.x));
    const int top = static_cast<int>(std::lround(offset_.y));
    return {left, top, static_cast<int>(std::lround(offset_.x + size.width)) - left,
            static_cast<int>(std::lround(offset_.y + size.height)) - top};
}

Vec2 Letterbox::toOutput(Vec2 designPoint) const {
    return {offset_.x + designPoint.x * scale_, offset_.y + (design_.height - designPoint.y) * scale_};
}

Vec2 Letterbox::toDesign(Vec2 outputPoint) const {
    return {(outputPoint.x - offset_.x) / scale_, design_.height - (outputPoint.y - offset_.y) / scale_};
}

}  // namespace engine
