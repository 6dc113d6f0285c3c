#pragma once

#include <functional>

#include <SDL.h>

#include "engine/geometry.h"
#include "engine/house_banner.h"
#include "engine/stage.h"

namespace engine {

// Turns window events into what a phone would deliver: the left mouse button or the first
// finger is the single touch, in design points through the letterbox; minimizing is going to
// the background and restoring is coming back; closing the window goes to the background
// first (so the game saves), then quits.
class SdlInput {
public:
    struct Lifecycle {
        std::function<void()> enterBackground;
        std::function<void()> enterForeground;
    };

    SdlInput(Stage& stage, const HouseBannerAds* banner, Lifecycle lifecycle);

    // One event; `window` is the window's size in event coordinates.
    void handle(const SDL_Event& event, Size window);

    // The app goes to the background or comes back; a second call in a row does nothing.
    void enterBackground();
    void enterForeground();
    // Goes to the background unless already there, then marks the player as quitting.
    void requestQuit();
    bool quitRequested() const { return quit_; }

    // A window point in design points.
    Vec2 toDesign(Vec2 windowPoint, Size window) const;

private:
    enum class Holder { Nobody, Mouse, Finger, Banner };

    void press(Vec2 windowPoint, Size window, Holder holder);
    void moveTo(Vec2 windowPoint, Size window);
    void release(Vec2 windowPoint, Size window);

    Stage& stage_;
    const HouseBannerAds* banner_;
    Lifecycle lifecycle_;
    Holder holder_ = Holder::Nobody;
    bool bannerByFinger_ = false;
    SDL_FingerID finger_ = 0;
    Vec2 lastPoint_;
    bool background_ = false;
    bool quit_ = false;
};

}  // namespace engine
