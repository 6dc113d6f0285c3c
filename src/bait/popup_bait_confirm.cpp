/*
 * Builds the question on a panel, then answers the taps on it. The panel is held locally until its
 * parts are attached, so giving up early discards it and shows nothing. A yes puts the result
 * popup on this popup's own parent, applies the bait and closes the question; a no applies
 * nothing.
 */
#include "bait/popup_bait_confirm.h"

#include "bait/coin_plate.h"
#include "bait/popup_bait_used.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "rules/wallet.h"
#include "texts/texts.h"

void PopupBaitConfirm::setPopupData() {
    std::unique_ptr<engine::Sprite> panel = makePanel();
    if (!panel) return;
    const engine::Size size = panel->contentSize();
    const float w = size.width;
    const float h = size.height;

    if (std::unique_ptr<engine::Sprite> picture = engine::Sprite::create(bait_->getSpritePath())) {
        picture->setPosition(w * 0.5f, h * 0.5f + 100.0f);
        panel->addChild(std::move(picture));
    } else {
        engine::Log::write("画像読み込み失敗");
    }

    std::unique_ptr<engine::Label> detail = blackLabel(bait_->getDetail(), kDetailBox);
    detail->setPosition(w * 0.5f, h * 0.5f - 50.0f);
    panel->addChild(std::move(detail));

    // Seconds become hours in floating point, so 5400 gives 1.5 rather than 1.
    const double hours = static_cast<double>(bait_->getEffectiveTime()) / 3600.0;
    std::unique_ptr<engine::Label> time =
        blackLabel(engine::formatText(Texts::get(TextKey::BaitEffectiveHours), hours), kHoursBox);
    time->setAnchorPoint({1.0f, 1.0f});
    time->setPosition(w - 40.0f, h - 30.0f);
    panel->addChild(std::move(time));

    if (!addAnswers(*panel, Texts::get(TextKey::UseBait), Texts::get(TextKey::KeepBait), 130.0f)) return;

    CoinPlate::addTo(*panel, {100.0f, h - 40.0f}, 0.8f, bait_->getPrice());
    showPanel(std::move(panel));
}

bool PopupBaitConfirm::onTouchBegan(const engine::Touch& touch) {
    if (selectYes(touch.location)) {
        // Whether the coins suffice is asked before applyEffect() runs, so the result reflects the
        // balance from before this bait.
        auto result = std::make_unique<Popup_BaitUsed>(Wallet().canPay(bait_->getPrice()));
        result->setSoundPath(kButtonSoundPath);
        result->init();
        if (parent() != nullptr) parent()->addChild(std::move(result), kResultZOrder);
        playSound();
        bait_->applyEffect();
        closePopup();
    } else if (selectNo(touch.location)) {
        playSound();
        closePopup();
    }
    // A tap on neither button is claimed too, and the question stays open.
    return true;
}
