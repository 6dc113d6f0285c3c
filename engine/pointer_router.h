#pragma once

#include <functional>

#include "engine/geometry.h"
#include "engine/house_banner.h"
#include "engine/stage.h"

namespace engine {

// Turns a backend's pointer presses into what a phone would deliver: the first finger, or the
// left mouse button, is the single touch, in design points through the letterbox, until it is
// lifted; a press on the house banner belongs to the banner and never reaches the game. Going
// to the background cancels the touch, and presses made while there are ignored.
class PointerRouter {
public:
    enum class Pointer { Mouse, Finger };
    struct Lifecycle {
        std::function<void()> enterBackground;
        std::function<void()> enterForeground;
    };

    PointerRouter(Stage& stage, const HouseBannerAds* banner, Lifecycle lifecycle);

    // Points are in output pixels from the view's top-left corner; `view` is the view's size in
    // the same pixels.
    void press(Pointer pointer, Vec2 point, Size view);
    void move(Pointer pointer, Vec2 point, Size view);
    void release(Pointer pointer, Vec2 point, Size view);
    void cancel(Pointer pointer);

    // Whether a pointer (on the game or on the banner) is down, so another press is ignored.
    bool pressed() const { return holder_ != Holder::Nobody; }

    // A second call in a row does nothing.
    void enterBackground();
    void enterForeground();
    bool inBackground() const { return background_; }

    Vec2 toDesign(Vec2 point, Size view) const;
    Vec2 toView(Vec2 designPoint, Size view) const;

private:
    enum class Holder { Nobody, Mouse, Finger, BannerByMouse, BannerByFinger };

    static Holder gameHolder(Pointer pointer) { return pointer == Pointer::Mouse ? Holder::Mouse : Holder::Finger; }
    static Holder bannerHolder(Pointer pointer) {
        return pointer == Pointer::Mouse ? Holder::BannerByMouse : Holder::BannerByFinger;
    }

    Stage& stage_;
    const HouseBannerAds* banner_;
    Lifecycle lifecycle_;
    Holder holder_ = Holder::Nobody;
    Vec2 lastPoint_;
    bool background_ = false;
};

}  // namespace engine
