#pragma once

#include <chrono>

#include <SDL.h>

#include "app/app_delegate.h"
#include "engine/house_banner.h"
#include "engine/stage.h"
#include "platform/sdl/sdl_input.h"
#include "platform/sdl/sdl_window.h"

namespace desktop {

// The window's side of a frame: its events go to the stage and the app's lifecycle handlers
// (M turns the sound off and on, and a speaker mark shows which for a moment), and the stage is
// drawn and presented at 60 frames per second.
// While the window is minimized or hidden nothing is drawn.
class WindowLoop {
public:
    WindowLoop(engine::Stage& stage, sdl::SdlWindow& window, const engine::HouseBannerAds* banner,
               AppDelegate& app);

    // Runs the game in real time until the window is closed or a stop signal arrives.
    void runUntilQuit();

    // Handles the waiting events (and a stop signal); false once the player quits.
    bool handleEvents();
    // Draws and presents (nothing while the window cannot be seen), then waits for the rest of
    // the frame when presenting did not.
    void present();
    // Minimized or hidden, as the window system or its last events say.
    bool windowHidden() const;

    sdl::SdlInput& input() { return input_; }
    sdl::SdlWindow& window() { return window_; }

private:
    void handle(const SDL_Event& event);

    engine::Stage& stage_;
    sdl::SdlWindow& window_;
    AppDelegate& app_;
    const engine::HouseBannerAds* banner_;
    sdl::SdlInput input_;
    std::chrono::steady_clock::time_point frameStart_;
    bool hidden_ = false;
};

}  // namespace desktop
