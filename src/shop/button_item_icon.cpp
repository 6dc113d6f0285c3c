#include "shop/button_item_icon.h"

#include <string>

#include "common/game_font.h"
#include "common/visible_area.h"
#include "shop/item_list.h"
#include "shop/popup_item_buy_confirm.h"
#include "ui/popup.h"

void addItemPriceLabel(engine::Node& picture, const Item& item) {
    std::unique_ptr<engine::Label> label =
        engine::Label::create(std::to_string(item.getCost()), GameFont::kPath, 25.0f);
    label->setAnchorPoint({1.0f, 0.0f});
    // Inside the price tag drawn on the picture (it ends 4 points from the right edge), with as
    // much room after the number as the coin has before it.
    label->setPosition(155.0f, 7.0f);
    picture.addChild(std::move(label));
}

Button_ItemIcon::Button_ItemIcon(engine::Node& parent, const Item& item) : Button(parent), item_(&item) {
    setPicturePath(item.getShopPicturePath());
    setPosition(visibleCentre());
    setSpriteData();
    if (sprite() != nullptr) addItemPriceLabel(*sprite(), item);
}

void Button_ItemIcon::tapAction() {
    // The confirmation holds an item of its own, so nothing it refers to can go before it.
    auto confirm = std::make_unique<Popup_ItemBuyConfirm>(ItemList::getItem(item_->getFamily(), item_->getIndex()),
                                                          Popup_ItemBuyConfirm::kBuyQuestion,
                                                          Popup_ItemBuyConfirm::kPlaceQuestion);
    confirm->setSoundPath(Popup::kButtonSoundPath);
    confirm->init();
    parent().addChild(std::move(confirm), kConfirmZOrder);
}
