/*
 * Shows the five baits in a frame and closes at the first touch, whether or not it hits a bait.
 * The buttons take the popup as their parent node and get its WF_Manager, from which they make
 * their baits.
 */
#include "bait/popup_bait.h"

#include "bait/button_bait.h"
#include "engine/log.h"

Popup_Bait::Popup_Bait(WF_Manager* manager) : manager_(manager) {
    setSoundPath(kButtonSoundPath);
}

bool Popup_Bait::init() {
    if (!Popup::init()) return false;
    setPopupData();
    return true;
}

void Popup_Bait::setPopupData() {
    const engine::Vec2 o = visibleOrigin();
    const engine::Size s = visibleSize();
    if (std::unique_ptr<engine::Sprite> frame = engine::Sprite::create(kFramePicturePath)) {
        frame->setPosition(o.x + s.width * 0.5f, o.y + s.height * 0.5f + 340.0f);
        frame->setRotation(180.0f);
        frame->setScale(1.1f);
        addChild(std::move(frame));
    } else {
        // The baits are still added and can be chosen without the frame.
        engine::Log::write("画像読み込み失敗");
    }
    buttons_.push_back(std::make_unique<Button_BaitNormal>(*this, manager_));
    buttons_.push_back(std::make_unique<Button_BaitGood>(*this, manager_));
    buttons_.push_back(std::make_unique<Button_BaitRare>(*this, manager_));
    buttons_.push_back(std::make_unique<Button_BaitSuperRare>(*this, manager_));
    buttons_.push_back(std::make_unique<Button_BaitUltraRare>(*this, manager_));
}

bool Popup_Bait::onTouchBegan(const engine::Touch& touch) {
    if (Button* button = findTappedButton(buttons_, touch.location)) {
        playSound();
        button->tapAction();
    }
    // Comes after tapAction, which reaches the tank view through this popup's parent and so needs
    // the popup still in place.
    closePopup();
    return true;
}
