#include "bait/popup_bait_used.h"

#include <memory>

#include "engine/log.h"

bool Popup_BaitUsed::init() {
    if (!Popup::init()) return false;
    setPopupData();
    return true;
}

void Popup_BaitUsed::setPopupData() {
    std::unique_ptr<engine::Sprite> panel = engine::Sprite::create(done_ ? kUsedPicturePath : kNotEnoughPicturePath);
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

bool Popup_BaitUsed::onTouchBegan(const engine::Touch& touch) {
    if (!childSpriteContains(close_, touch.location)) return false;
    closePopup();
    return true;
}
