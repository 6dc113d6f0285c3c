#pragma once

#include "engine/geometry.h"

namespace engine {

// How the design area sits in a window or picture of some size: scaled uniformly so that all
// of it shows, centred, with bars where the aspect ratios differ. Design points have y up;
// output coordinates (window or pixel) have y down.
class Letterbox {
public:
    static Letterbox fit(Size design, Size output) { return fitAbove(design, output, 0.0f); }
    // The same in the output less a band along its bottom edge that the design area must not
    // cover (a banner's). The area stays centred in the whole output when that already clears
    // the band, as on a tall phone whose bar below the game holds the banner; otherwise it
    // stands right on the band.
    static Letterbox fitAbove(Size design, Size output, float bottomBand);

    float scale() const { return scale_; }
    // The output position of the design area's top-left corner.
    Vec2 offset() const { return offset_; }
    Size design() const { return design_; }
    // The size of the design area in output coordinates.
    Size areaSize() const { return {design_.width * scale_, design_.height * scale_}; }
    // The design area rounded to whole output pixels: what a renderer clips to.
    PixelRect pixelArea() const;

    Vec2 toOutput(Vec2 designPoint) const;
    Vec2 toDesign(Vec2 outputPoint) const;

private:
    Size design_;
    float scale_ = 1.0f;
    Vec2 offset_;
};

}  // namespace engine
