/*
 * Asks about one item and carries out the answer. setPopupData fills the panel and shows it only
 * once both answers are on it. A yes leads from onTouchBegan to confirm, which checks the coins,
 * stores the purchase and puts up the result; a no just closes.
 */
#include "shop/popup_item_buy_confirm.h"

#include <string>

#include "common/game_events.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "rules/wallet.h"
#include "shop/button_item_icon.h"
#include "shop/popup_item_purchased.h"
#include "texts/texts.h"

Popup_ItemBuyConfirm::Popup_ItemBuyConfirm(std::unique_ptr<Item> item, TextKey buyQuestion, TextKey placeQuestion)
    : item_(std::move(item)), buyQuestion_(buyQuestion), placeQuestion_(placeQuestion) {}

void Popup_ItemBuyConfirm::setPopupData() {
    std::unique_ptr<engine::Sprite> panel = makePanel();
    if (!panel) return;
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

    std::unique_ptr<engine::Label> explain = blackLabel(item_->getExplain(), kExplainBox);
    explain->setPosition(w * 0.5f, h * 0.5f - 10.0f);
    panel->addChild(std::move(explain));

    std::unique_ptr<engine::Label> question =
        blackLabel(Texts::get(item_->isPurchased() ? placeQuestion_ : buyQuestion_), kQuestionBox);
    question->setPosition(w * 0.5f, h * 0.5f - 85.0f);
    panel->addChild(std::move(question));

    if (!addAnswers(*panel, Texts::get(TextKey::Yes), Texts::get(TextKey::No), 140.0f)) return;
    showPanel(std::move(panel));
}

void Popup_ItemBuyConfirm::confirm() {
    // Read before savePurchased: an owned item costs 0, so a later reading would take no coins for
    // a new one.
    const int price = item_->getCost();
    const bool done = Wallet().canPay(price);
    auto result = std::make_unique<Popup_ItemPurchased>(done);
    result->setSoundPath(kButtonSoundPath);
    result->init();
    if (done) {
        // The bought flag and the placed index first, then the coins, through the shop.
        item_->savePurchased();
        // The shop adds what it is sent, so a price of 300 goes out as -300.
        GameEvent::sendUpdateCoin(-price);
    }
    // The result becomes a sibling of this popup, not its child, so it does not go away with it in
    // closePopup.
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
    // A touch beside both answers is claimed too and leaves the question open.
    return true;
}
