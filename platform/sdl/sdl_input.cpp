/*
 * Feeds SDL's window, mouse and finger events to the pointer router, which keeps the press and the
 * background state. Mouse positions are passed on as they come, while finger positions are first
 * scaled to the window's size, so both reach the router in the same units. Other event types are
 * ignored.
 */
#include "platform/sdl/sdl_input.h"

namespace sdl {

namespace {

using Pointer = engine::PointerRouter::Pointer;

bool isOwnLeftButton(const SDL_MouseButtonEvent& button) {
    // Touch screens deliver fingers as their own events; their copies as mouse events are left out.
    return button.button == SDL_BUTTON_LEFT && button.which != SDL_TOUCH_MOUSEID;
}

engine::Vec2 buttonPoint(const SDL_MouseButtonEvent& button) {
    return {static_cast<float>(button.x), static_cast<float>(button.y)};
}

// SDL gives a finger's place as a fraction of the window.
engine::Vec2 fingerPoint(const SDL_TouchFingerEvent& finger, engine::Size window) {
    // A finger at 0.25 across an 800 wide window gives 200.
    return {finger.x * window.width, finger.y * window.height};
}

}  // namespace

SdlInput::SdlInput(engine::Stage& stage, const engine::HouseBannerAds* banner, Lifecycle lifecycle)
    : router_(stage, banner, std::move(lifecycle)) {}

void SdlInput::handle(const SDL_Event& event, engine::Size window) {
    switch (event.type) {
    case SDL_QUIT: requestQuit(); break;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) enterBackground();
        if (event.window.event == SDL_WINDOWEVENT_RESTORED) enterForeground();
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) requestQuit();
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (isOwnLeftButton(event.button)) router_.press(Pointer::Mouse, buttonPoint(event.button), window);
        break;
    case SDL_MOUSEMOTION:
        // Moves without the left button held are hovering, which a touch screen has no match for.
        if ((event.motion.state & SDL_BUTTON_LMASK) != 0) {
            router_.move(Pointer::Mouse, {static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)},
                         window);
        }
        break;
    case SDL_MOUSEBUTTONUP:
        if (isOwnLeftButton(event.button)) router_.release(Pointer::Mouse, buttonPoint(event.button), window);
        break;
    case SDL_FINGERDOWN:
        // finger_ is set only when a press is passed on, so the moves and lift of a second finger
        // fail the id checks below.
        if (!router_.pressed()) {
            finger_ = event.tfinger.fingerId;
            router_.press(Pointer::Finger, fingerPoint(event.tfinger, window), window);
        }
        break;
    case SDL_FINGERMOTION:
        if (event.tfinger.fingerId == finger_) router_.move(Pointer::Finger, fingerPoint(event.tfinger, window), window);
        break;
    case SDL_FINGERUP:
        if (event.tfinger.fingerId == finger_) {
            router_.release(Pointer::Finger, fingerPoint(event.tfinger, window), window);
        }
        break;
    default: break;
    }
}

// Closing the last window makes SDL send both a close and a quit event, so this can run twice; the
// second call changes nothing more.
void SdlInput::requestQuit() {
    enterBackground();
    quit_ = true;
}

}  // namespace sdl
