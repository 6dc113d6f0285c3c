#include "desktop/window_loop.h"

#include <thread>

#include <SDL.h>

#include "desktop/signal_watch.h"

namespace desktop {

namespace {

constexpr std::chrono::nanoseconds kFrame{1'000'000'000 / 60};
// While minimized nothing is drawn or ticked; the loop only waits for the window to come back.
constexpr int kMinimizedWaitMilliseconds = 100;

}  // namespace

WindowLoop::WindowLoop(engine::Stage& stage, sdl::SdlWindow& window, const engine::HouseBannerAds* banner,
                       AppDelegate& app)
    : stage_(stage),
      window_(window),
      app_(app),
      banner_(banner),
      input_(stage, banner, app.lifecycle()),
      frameStart_(std::chrono::steady_clock::now()) {}

bool WindowLoop::handleEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) handle(event);
    if (stopSignalReceived()) input_.requestQuit();
    return !input_.quitRequested();
}

void WindowLoop::handle(const SDL_Event& event) {
    if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_m && event.key.repeat == 0) {
        app_.toggleSoundMuted();
        window_.showSoundMark(app_.soundMuted());
        return;
    }
    // The renderer's textures lose what was drawn into them (targets) or go altogether (device):
    // the kept frame and the backdrop are drawn again from the scene, every picture loaded again.
    if (event.type == SDL_RENDER_TARGETS_RESET) {
        window_.scene().invalidateCache();
        return;
    }
    if (event.type == SDL_RENDER_DEVICE_RESET) {
        window_.purge();
        return;
    }
    if (event.type == SDL_WINDOWEVENT) {
        switch (event.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN: hidden_ = true; break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED: hidden_ = false; break;
        default: break;
        }
    }
    input_.handle(event, window_.size());
}

bool WindowLoop::windowHidden() const {
    return hidden_ || window_.isMinimized();
}

void WindowLoop::present() {
    if (!windowHidden()) window_.present(stage_, banner_);
    // Presenting waits for the display's refresh when vsync works; otherwise (or on a faster
    // display) the rest of the 1/60 s is slept away.
    const auto next = frameStart_ + kFrame;
    const auto now = std::chrono::steady_clock::now();
    if (now < next) std::this_thread::sleep_until(next);
    frameStart_ = std::max(next, now);
}

void WindowLoop::runUntilQuit() {
    auto last = std::chrono::steady_clock::now();
    while (handleEvents()) {
        if (windowHidden()) {
            SDL_Event event;
            if (SDL_WaitEventTimeout(&event, kMinimizedWaitMilliseconds)) handle(event);
            last = std::chrono::steady_clock::now();
            continue;
        }
        const auto now = std::chrono::steady_clock::now();
        stage_.tick(std::chrono::duration<float>(now - last).count());
        last = now;
        present();
    }
}

}  // namespace desktop
