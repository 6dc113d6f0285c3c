/*
 * Turns pointer events from the page into single touches for the stage. A press records who holds
 * the touch, the game or the banner, and until that holder lets go other presses are ignored and
 * events of the other pointer kind change nothing. So the stage gets one began, then moves, then
 * one ended or cancelled. Points go through the same banner-aware letterbox that the renderer
 * draws with, so a touch lands where the picture is.
 */
#include "platform/web/web_input.h"

#include "engine/letterbox.h"

namespace engine {

WebInput::WebInput(Stage& stage, const HouseBannerAds* banner, Lifecycle lifecycle)
    : stage_(stage), banner_(banner), lifecycle_(std::move(lifecycle)) {}

Vec2 WebInput::toDesign(Vec2 point, Size view) const {
    return fitBesideBanner(stage_.designResolution(), view, banner_).toDesign(point);
}

Vec2 WebInput::toView(Vec2 designPoint, Size view) const {
    return fitBesideBanner(stage_.designResolution(), view, banner_).toOutput(designPoint);
}

void WebInput::press(Pointer pointer, Vec2 point, Size view) {
    // A second finger or button cannot steal a held touch, and nothing starts while the page is
    // hidden.
    if (holder_ != Holder::Nobody || background_) return;
    if (banner_ != nullptr && banner_->covers(point, view)) {
        holder_ = pointer == Pointer::Mouse ? Holder::BannerByMouse : Holder::BannerByFinger;
        return;
    }
    holder_ = holderOf(pointer);
    // Buttons take a fingertip's width of CSS pixels, however small the game is shown.
    const Letterbox box = fitBesideBanner(stage_.designResolution(), view, banner_);
    stage_.fitTouchSideToScale(box.scale());
    lastPoint_ = box.toDesign(point);
    stage_.touchBegan(lastPoint_);
}

void WebInput::move(Pointer pointer, Vec2 point, Size view) {
    if (holder_ != holderOf(pointer)) return;
    lastPoint_ = toDesign(point, view);
    stage_.touchMoved(lastPoint_);
}

void WebInput::release(Pointer pointer, Vec2 point, Size view) {
    const Holder banner = pointer == Pointer::Mouse ? Holder::BannerByMouse : Holder::BannerByFinger;
    if (holder_ == banner) {
        holder_ = Holder::Nobody;
        return;
    }
    if (holder_ != holderOf(pointer)) return;
    holder_ = Holder::Nobody;
    lastPoint_ = toDesign(point, view);
    stage_.touchEnded(lastPoint_);
}

void WebInput::cancel(Pointer pointer) {
    const Holder banner = pointer == Pointer::Mouse ? Holder::BannerByMouse : Holder::BannerByFinger;
    if (holder_ == banner) holder_ = Holder::Nobody;
    // After a banner press is dropped above, the holder is Nobody, which matches no pointer, so
    // this returns and the stage hears nothing.
    if (holder_ != holderOf(pointer)) return;
    holder_ = Holder::Nobody;
    // A cancel brings no point of its own, so the last one the stage was given is used.
    stage_.touchCancelled(lastPoint_);
}

void WebInput::enterBackground() {
    if (background_) return;
    // A banner press never began a touch on the stage, so it has none to cancel. This comes before
    // the lifecycle handler, so the game's touch is over before the game is paused.
    if (holder_ == Holder::Mouse || holder_ == Holder::Finger) stage_.touchCancelled(lastPoint_);
    holder_ = Holder::Nobody;
    background_ = true;
    if (lifecycle_.enterBackground) lifecycle_.enterBackground();
}

void WebInput::enterForeground() {
    if (!background_) return;
    background_ = false;
    if (lifecycle_.enterForeground) lifecycle_.enterForeground();
}

}  // namespace engine
