#include "shop/popup_item_buy_confirm.h"

#include <string>

#include "app/game_events.h"
#include "app/game_font.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "save/save_data.h"
#include "shop/button_item_icon.h"
#include "shop/popup_item_purchased.h"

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

Popup_ItemBuyConfirm::Popup_ItemBuyConfirm(std::unique_ptr<Item> item, const char* buyQuestion,
                                           const char* placeQuestion)
    : item_(std::move(item)), buyQuestion_(buyQuestion), placeQuestion_(placeQuestion) {}

bool Popup_ItemBuyConfirm::init() {
    if (!Popup::init()) return false;
    setPopupData();
    return true;
}

void Popup_ItemBuyConfirm::setPopupData() {
    std::unique_ptr<engine::Sprite> panel = engine::Sprite::create(kPanelPicturePath);
    std::unique_ptr<engine::Sprite> yes = answerButton(kYesPicturePath, "はい");
    std::unique_ptr<engine::Sprite> no = answerButton(kNoPicturePath, "いいえ");
    if (!panel || !yes || !no) {
        engine::Log::write("画像読み込み失敗");
        closeOnceShown();
        return;
    }
    const engine::Size size = panel->contentSize();
    const float w = size.width;
    const float h = size.height;

    if (std::unique_ptr<engine::Sprite> picture = engine::Sprite::create(item_->getShopPicturePath())) {
        picture->setPosition(w * 0.5f, h * 0.5f + 150.0f);
        picture->setScale(0.6f);
        addItemPriceLabel(*picture, *item_);
        panel->addChild(std::move(picture));
    } else {
        engine::Log::write("画像読み込み失敗");
    }

    std::unique_ptr<engine::Label> explain = blackLabel(item_->getExplain(), 30.0f);
    explain->setPosition(w * 0.5f, h * 0.5f - 10.0f);
    panel->addChild(std::move(explain));

    std::unique_ptr<engine::Label> question = blackLabel(item_->isPurchased() ? placeQuestion_ : buyQuestion_, 30.0f);
    question->setPosition(w * 0.5f, h * 0.5f - 85.0f);
    panel->addChild(std::move(question));

    yes->setPosition(w * 0.5f - 140.0f, h * 0.5f - 180.0f);
    yes_ = panel->addChild(std::move(yes));
    no->setPosition(w * 0.5f + 140.0f, h * 0.5f - 180.0f);
    no_ = panel->addChild(std::move(no));

    panel->setScale(kPanelScale);
    panel->setPosition(visibleCentre());
    panel_ = addChild(std::move(panel));
}

bool Popup_ItemBuyConfirm::selectYes(engine::Vec2 location) const {
    return childSpriteContains(yes_, location);
}

bool Popup_ItemBuyConfirm::selectNo(engine::Vec2 location) const {
    return childSpriteContains(no_, location);
}

int Popup_ItemBuyConfirm::cost() const {
    return item_->isPurchased() ? 0 : item_->getPrice();
}

void Popup_ItemBuyConfirm::confirm() {
    const int coins = engine::Engine::get().store().getInt(SaveKey::kPossessCoin, 0);
    const int price = cost();
    const bool done = coins >= price;
    auto result = std::make_unique<Popup_ItemPurchased>(done);
    result->setSoundPath(kButtonSoundPath);
    result->init();
    if (done) {
        // The bought flag and the placed index first, then the coins, through the shop.
        item_->savePurchased();
        int change = -price;
        engine::Engine::get().stage().dispatchCustomEvent(GameEvent::kUpdateCoin, &change);
    }
    if (parent() != nullptr) parent()->addChild(std::move(result), kResultZOrder);
}

bool Popup_ItemBuyConfirm::onTouchBegan(const engine::Touch& touch) {
    if (selectYes(touch.location)) {
        confirm();
        playSound();
        closePopup();
    } else if (selectNo(touch.location)) {
        playSound();
        closePopup();
    }
    return true;
}
