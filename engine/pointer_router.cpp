/*
 * Passes mouse and finger input to the stage as one touch at a time, turning view points into
 * design points. A press picks a holder, either the game or the banner, and later events count
 * only when they come from that holder's pointer. Going to the background ends the hold and blocks
 * presses until the return.
 */
#include "engine/pointer_router.h"

#include "engine/letterbox.h"

namespace engine {

PointerRouter::PointerRouter(Stage& stage, const HouseBannerAds* banner, Lifecycle lifecycle)
    : stage_(stage), banner_(banner), lifecycle_(std::move(lifecycle)) {}

// The fit is worked out anew on each call, so a changed view size takes effect even in mid-touch.
Vec2 PointerRouter::toDesign(Vec2 point, Size view) const {
    return fitBesideBanner(stage_.designResolution(), view, banner_).toDesign(point);
}

Vec2 PointerRouter::toView(Vec2 designPoint, Size view) const {
    return fitBesideBanner(stage_.designResolution(), view, banner_).toOutput(designPoint);
}

void PointerRouter::press(Pointer pointer, Vec2 point, Size view) {
    if (holder_ != Holder::Nobody || background_) return;
    // A press on the banner belongs to the banner, up to its release.
    if (banner_ != nullptr && banner_->covers(point, view)) {
        holder_ = bannerHolder(pointer);
        return;
    }
    holder_ = gameHolder(pointer);
    // Output pixels stand for a phone's CSS pixels: buttons take a fingertip's width of them,
    // however small the game is shown.
    const Letterbox box = fitBesideBanner(stage_.designResolution(), view, banner_);
    stage_.fitTouchSideToScale(box.scale());
    lastPoint_ = box.toDesign(point);
    stage_.touchBegan(lastPoint_);
}

void PointerRouter::move(Pointer pointer, Vec2 point, Size view) {
    // Drops moves of a second pointer and of a press held by the banner.
    if (holder_ != gameHolder(pointer)) return;
    lastPoint_ = toDesign(point, view);
    stage_.touchMoved(lastPoint_);
}

void PointerRouter::release(Pointer pointer, Vec2 point, Size view) {
    if (holder_ == bannerHolder(pointer)) {
        holder_ = Holder::Nobody;
        return;
    }
    if (holder_ != gameHolder(pointer)) return;
    // Freed before the stage is told, so the router is already ready for a new press during that
    // call.
    holder_ = Holder::Nobody;
    lastPoint_ = toDesign(point, view);
    stage_.touchEnded(lastPoint_);
}

void PointerRouter::cancel(Pointer pointer) {
    if (holder_ == bannerHolder(pointer)) {
        holder_ = Holder::Nobody;
        return;
    }
    if (holder_ != gameHolder(pointer)) return;
    holder_ = Holder::Nobody;
    // A cancel brings no position, so the last known design point stands in.
    stage_.touchCancelled(lastPoint_);
}

void PointerRouter::enterBackground() {
    if (background_) return;
    // The game's touch is cancelled before the lifecycle callback; a banner hold is simply
    // dropped.
    if (holder_ == Holder::Mouse || holder_ == Holder::Finger) stage_.touchCancelled(lastPoint_);
    holder_ = Holder::Nobody;
    background_ = true;
    if (lifecycle_.enterBackground) lifecycle_.enterBackground();
}

void PointerRouter::enterForeground() {
    if (!background_) return;
    background_ = false;
    if (lifecycle_.enterForeground) lifecycle_.enterForeground();
}

}  // namespace engine
