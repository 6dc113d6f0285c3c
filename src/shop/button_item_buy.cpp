/*
 * Places the four family buttons of the shop and turns a tap on one into an open item list.
 * tapAction goes through the virtual createItemList, where each subclass names its family, and
 * openFamily builds the popup for it and hands it to the shop layer.
 */
#include "shop/button_item_buy.h"

#include <memory>

#include "rules/item_list.h"
#include "shop/popup_item_buy.h"

Button_ItemBuy::Button_ItemBuy(engine::Node& parent, const char* picturePath, float y) : Button(parent) {
    const engine::Vec2 o = visibleOrigin();
    const engine::Size s = visibleSize();
    setPicturePath(picturePath);
    // The y passed in counts from the visible origin, so the buttons stand 250 points apart, at
    // 250, 500, 750 and 1000, whatever that origin is.
    setPosition({o.x + s.width * 0.5f, o.y + y});
    setSpriteData();
}

void Button_ItemBuy::tapAction() {
    createItemList();
}

void Button_ItemBuy::openFamily(ITEM_ID family) {
    auto popup = std::make_unique<Popup_ItemBuy>(ItemList::getItemList(family), family);
    popup->init();
    parent().addChild(std::move(popup), kListZOrder);
}

Button_ItemBuy_Tank::Button_ItemBuy_Tank(engine::Node& parent) : Button_ItemBuy(parent, kPicturePath, 1000.0f) {}

void Button_ItemBuy_Tank::createItemList() {
    openFamily(ITEM_TANK);
}

Button_ItemBuy_Grass::Button_ItemBuy_Grass(engine::Node& parent) : Button_ItemBuy(parent, kPicturePath, 750.0f) {}

void Button_ItemBuy_Grass::createItemList() {
    openFamily(ITEM_GRASS);
}

Button_ItemBuy_Pump::Button_ItemBuy_Pump(engine::Node& parent) : Button_ItemBuy(parent, kPicturePath, 500.0f) {}

void Button_ItemBuy_Pump::createItemList() {
    openFamily(ITEM_PUMP);
}

Button_ItemBuy_Object::Button_ItemBuy_Object(engine::Node& parent)
    : Button_ItemBuy(parent, kPicturePath, 250.0f) {}

void Button_ItemBuy_Object::createItemList() {
    openFamily(ITEM_OBJECT);
}
