#include "ui/result_popup.h"

#include <memory>

#include "engine/log.h"

bool ResultPopup::init() {
    if (!Popup::init()) return false;
    setPopupData();
    return true;
}

void ResultPopup::setPopupData() {
    std::unique_ptr<engine::Sprite> panel = engine::Sprite::create(done_ ? donePicturePath_ : kNotEnoughPicturePath);
    std::unique_ptr<engine::Sprite> close = engine::Sprite::create(kClosePicturePath);
    if (!panel || !close) {
        engine::Log::write("画像読み込み失敗");
        closeOnceShown();
        return;
    }
    const engine::Size size = panel->contentSize();
    close->setPosition(size.width * 0.5f, size.height / 7.0f);
    close_ = panel->addChild(std::move(close));
    panel->setPosition(visibleCentre());
    panel_ = addChild(std::move(panel));
}

bool ResultPopup::closeTapped(engine::Vec2 location) const {
    return childSpriteContains(close_, location);
}
