#include "platform/sdl/sdl_input.h"

#include "engine/letterbox.h"

namespace engine {

SdlInput::SdlInput(Stage& stage, const HouseBannerAds* banner, Lifecycle lifecycle)
    : stage_(stage), banner_(banner), lifecycle_(std::move(lifecycle)) {}

Vec2 SdlInput::toDesign(Vec2 windowPoint, Size window) const {
    return fitBesideBanner(stage_.designResolution(), window, banner_).toDesign(windowPoint);
}

void SdlInput::handle(const SDL_Event& event, Size window) {
    switch (event.type) {
    case SDL_QUIT: requestQuit(); break;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) enterBackground();
        if (event.window.event == SDL_WINDOWEVENT_RESTORED) enterForeground();
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) requestQuit();
        break;
    case SDL_MOUSEBUTTONDOWN:
        // Touch screens deliver fingers below; their copies as mouse events are left out.
        if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID &&
            holder_ == Holder::Nobody) {
            press({static_cast<float>(event.button.x), static_cast<float>(event.button.y)}, window,
                  Holder::Mouse);
        }
        break;
    case SDL_MOUSEMOTION:
        if (holder_ == Holder::Mouse && (event.motion.state & SDL_BUTTON_LMASK) != 0) {
            moveTo({static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)}, window);
        }
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID &&
            (holder_ == Holder::Mouse || (holder_ == Holder::Banner && !bannerByFinger_))) {
            release({static_cast<float>(event.button.x), static_cast<float>(event.button.y)}, window);
        }
        break;
    case SDL_FINGERDOWN:
        if (holder_ == Holder::Nobody) {
            finger_ = event.tfinger.fingerId;
            press({event.tfinger.x * window.width, event.tfinger.y * window.height}, window, Holder::Finger);
        }
        break;
    case SDL_FINGERMOTION:
        if (holder_ == Holder::Finger && event.tfinger.fingerId == finger_) {
            moveTo({event.tfinger.x * window.width, event.tfinger.y * window.height}, window);
        }
        break;
    case SDL_FINGERUP:
        if ((holder_ == Holder::Finger || (holder_ == Holder::Banner && bannerByFinger_)) &&
            event.tfinger.fingerId == finger_) {
            release({event.tfinger.x * window.width, event.tfinger.y * window.height}, window);
        }
        break;
    default: break;
    }
}

void SdlInput::press(Vec2 windowPoint, Size window, Holder holder) {
    // A press on the banner belongs to the banner, to its release.
    if (banner_ != nullptr && banner_->covers(windowPoint, window)) {
        holder_ = Holder::Banner;
        bannerByFinger_ = holder == Holder::Finger;
        return;
    }
    holder_ = holder;
    // Window pixels stand for a phone's CSS pixels: buttons take a fingertip's width of them.
    const Letterbox box = fitBesideBanner(stage_.designResolution(), window, banner_);
    stage_.fitTouchSideToScale(box.scale());
    lastPoint_ = box.toDesign(windowPoint);
    stage_.touchBegan(lastPoint_);
}

void SdlInput::moveTo(Vec2 windowPoint, Size window) {
    lastPoint_ = toDesign(windowPoint, window);
    stage_.touchMoved(lastPoint_);
}

void SdlInput::release(Vec2 windowPoint, Size window) {
    const Holder holder = holder_;
    holder_ = Holder::Nobody;
    if (holder == Holder::Banner) return;
    lastPoint_ = toDesign(windowPoint, window);
    stage_.touchEnded(lastPoint_);
}

void SdlInput::enterBackground() {
    if (background_) return;
    if (holder_ == Holder::Mouse || holder_ == Holder::Finger) stage_.touchCancelled(lastPoint_);
    holder_ = Holder::Nobody;
    background_ = true;
    if (lifecycle_.enterBackground) lifecycle_.enterBackground();
}

void SdlInput::enterForeground() {
    if (!background_) return;
    background_ = false;
    if (lifecycle_.enterForeground) lifecycle_.enterForeground();
}

void SdlInput::requestQuit() {
    enterBackground();
    quit_ = true;
}

}  // namespace engine
