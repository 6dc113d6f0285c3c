#include "bait/popup_bait_confirm.h"

#include "app/game_font.h"
#include "bait/coin_plate.h"
#include "bait/popup_bait_used.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "save/save_data.h"

namespace {

std::unique_ptr<engine::Label> blackLabel(const std::string& text, float fontSize) {
    std::unique_ptr<engine::Label> label =
        engine::Label::create(text, GameFont::kPath, fontSize, engine::TextAlignment::Center);
    label->setColor(engine::kBlack);
    return label;
}

// A button picture with its word centred on it; nothing when the picture is missing.
std::unique_ptr<engine::Sprite> answerButton(const char* picturePath, const char* word) {
    std::unique_ptr<engine::Sprite> button = engine::Sprite::create(picturePath);
    if (!button) return nullptr;
    std::unique_ptr<engine::Label> label = engine::Label::create(word, GameFont::kPath, 35.0f);
    const engine::Size size = button->contentSize();
    label->setPosition(size.width * 0.5f, size.height * 0.5f);
    button->addChild(std::move(label));
    return button;
}

}  // namespace

bool PopupBaitConfirm::init() {
    if (!Popup::init()) return false;
    setPopupData();
    return true;
}

void PopupBaitConfirm::setPopupData() {
    std::unique_ptr<engine::Sprite> panel = engine::Sprite::create(kPanelPicturePath);
    std::unique_ptr<engine::Sprite> yes = answerButton(kYesPicturePath, "使う");
    std::unique_ptr<engine::Sprite> no = answerButton(kNoPicturePath, "やめる");
    if (!panel || !yes || !no) {
        engine::Log::write("画像読み込み失敗");
        closeOnceShown();
        return;
    }
    const engine::Size size = panel->contentSize();
    const float w = size.width;
    const float h = size.height;

    if (std::unique_ptr<engine::Sprite> picture = engine::Sprite::create(bait_->getSpritePath())) {
        picture->setPosition(w * 0.5f, h * 0.5f + 100.0f);
        panel->addChild(std::move(picture));
    } else {
        engine::Log::write("画像読み込み失敗");
    }

    std::unique_ptr<engine::Label> detail = blackLabel(bait_->getDetail(), 30.0f);
    detail->setPosition(w * 0.5f, h * 0.5f - 50.0f);
    panel->addChild(std::move(detail));

    const double hours = static_cast<double>(bait_->getEffectiveTime()) / 3600.0;
    std::unique_ptr<engine::Label> time = blackLabel(engine::formatText("効力：%1.1f時間", hours), 25.0f);
    time->setAnchorPoint({1.0f, 1.0f});
    time->setPosition(w - 40.0f, h - 30.0f);
    panel->addChild(std::move(time));

    yes->setPosition(w * 0.5f - 130.0f, h * 0.5f - 180.0f);
    yes_ = panel->addChild(std::move(yes));
    no->setPosition(w * 0.5f + 130.0f, h * 0.5f - 180.0f);
    no_ = panel->addChild(std::move(no));

    CoinPlate::addTo(*panel, {100.0f, h - 40.0f}, 0.8f, bait_->getPrice());

    panel->setScale(kPanelScale);
    panel->setPosition(visibleCentre());
    panel_ = addChild(std::move(panel));
}

bool PopupBaitConfirm::selectYes(engine::Vec2 location) const {
    return childSpriteContains(yes_, location);
}

bool PopupBaitConfirm::selectNo(engine::Vec2 location) const {
    return childSpriteContains(no_, location);
}

bool PopupBaitConfirm::onTouchBegan(const engine::Touch& touch) {
    if (selectYes(touch.location)) {
        const int coins = engine::Engine::get().store().getInt(SaveKey::kPossessCoin, 0);
        auto result = std::make_unique<Popup_BaitUsed>(coins >= bait_->getPrice());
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
    return true;
}
