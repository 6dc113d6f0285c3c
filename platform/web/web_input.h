#pragma once

#include <functional>

#include "engine/geometry.h"
#include "engine/house_banner.h"
#include "engine/stage.h"

namespace engine {

// Turns the page's pointer events into what a phone would deliver: the first finger, or the
// left mouse button, is the single touch, in design points through the letterbox; a press on
// the house banner belongs to the banner and never reaches the game. The page going hidden is
// the app going to the background, and showing again is coming back.
class WebInput {
public:
    enum class Pointer { Mouse, Finger };
    struct Lifecycle {
        std::function<void()> enterBackground;
        std::function<void()> enterForeground;
    };

    WebInput(Stage& stage, const HouseBannerAds* banner, Lifecycle lifecycle);

    // Points are in CSS pixels from the canvas's top-left corner; `view` is the canvas's size
    // in CSS pixels.
    void press(Pointer pointer, Vec2 point, Size view);
    void move(Pointer pointer, Vec2 point, Size view);
    void release(Pointer pointer, Vec2 point, Size view);
    void cancel(Pointer pointer);

    // A second call in a row does nothing.
    void enterBackground();
    void enterForeground();
    bool inBackground() const { return background_; }

    Vec2 toDesign(Vec2 point, Size view) const;
    Vec2 toView(Vec2 designPoint, Size view) const;

private:
    enum class Holder { Nobody, Mouse, Finger, BannerByMouse, BannerByFinger };

    static Holder holderOf(Pointer pointer) { return pointer == Pointer::Mouse ? Holder::Mouse : Holder::Finger; }

    Stage& stage_;
    const HouseBannerAds* banner_;
    Lifecycle lifecycle_;
    Holder holder_ = Holder::Nobody;
    Vec2 lastPoint_;
    bool background_ = false;
};

}  // namespace engine
