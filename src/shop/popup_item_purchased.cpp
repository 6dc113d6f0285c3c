#include "shop/popup_item_purchased.h"

#include <memory>

#include "app/game_events.h"
#include "engine/engine.h"
#include "engine/log.h"

bool Popup_ItemPurchased::init() {
    if (!Popup::init()) return false;
    setPopupData();
    return true;
}

void Popup_ItemPurchased::setPopupData() {
    std::unique_ptr<engine::Sprite> panel = engine::Sprite::create(done_ ? kDonePicturePath : kNotEnoughPicturePath);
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

bool Popup_ItemPurchased::onTouchBegan(const engine::Touch& touch) {
    if (!childSpriteContains(close_, touch.location)) return false;
    engine::Engine::get().stage().dispatchCustomEvent(GameEvent::kChangeScene);
    return true;
}
