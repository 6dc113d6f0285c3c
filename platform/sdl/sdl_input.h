#pragma once

#include <SDL.h>

#include "engine/geometry.h"
#include "engine/house_banner.h"
#include "engine/pointer_router.h"
#include "engine/stage.h"

namespace sdl {

// Turns window events into what a phone would deliver, through the engine's pointer router:
// the left mouse button or the first finger is the single touch; minimizing is going to the
// background and restoring is coming back; closing the window goes to the background first (so
// the game saves), then quits.
class SdlInput {
public:
    using Lifecycle = engine::PointerRouter::Lifecycle;

    SdlInput(engine::Stage& stage, const engine::HouseBannerAds* banner, Lifecycle lifecycle);

    // One event; `window` is the window's size in event coordinates.
    void handle(const SDL_Event& event, engine::Size window);

    // The app goes to the background or comes back; a second call in a row does nothing.
    void enterBackground() { router_.enterBackground(); }
    void enterForeground() { router_.enterForeground(); }
    // Goes to the background unless already there, then marks the player as quitting.
    void requestQuit();
    bool quitRequested() const { return quit_; }

    // A window point in design points.
    engine::Vec2 toDesign(engine::Vec2 windowPoint, engine::Size window) const {
        return router_.toDesign(windowPoint, window);
    }

private:
    engine::PointerRouter router_;
    // The finger that went down first; the others are left out while it is held.
    SDL_FingerID finger_ = 0;
    bool quit_ = false;
};

}  // namespace sdl
