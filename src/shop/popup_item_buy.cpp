/*
 * Builds the item list of one family and decides what a tap on it does. init lays out the panel,
 * the icons and the close button and then schedules the updates that hide or show that button. A
 * touch is matched against all of them at once, and the index found tells an icon from the close
 * button.
 */
#include "shop/popup_item_buy.h"

#include <algorithm>

#include "engine/log.h"
#include "ui/touch_area.h"

namespace {

const char* panelPathOf(ITEM_ID family) {
    switch (family) {
    case ITEM_TANK: return Popup_ItemBuy::kTankPanelPath;
    case ITEM_OBJECT: return Popup_ItemBuy::kObjectPanelPath;
    case ITEM_PUMP: return Popup_ItemBuy::kPumpPanelPath;
    case ITEM_GRASS: return Popup_ItemBuy::kGrassPanelPath;
    }
    // Reached only for a value outside the four families; the tank panel then stands in, so the
    // popup still gets a background.
    engine::Log::write("アイテム種別が不明です");
    return Popup_ItemBuy::kTankPanelPath;
}

}  // namespace

Popup_ItemBuy::Popup_ItemBuy(std::vector<std::unique_ptr<Item>> items, ITEM_ID family)
    : items_(std::move(items)), family_(family) {
    setSoundPath(kButtonSoundPath);
}

bool Popup_ItemBuy::init() {
    if (!Popup::init()) return false;
    setPopupData();
    return true;
}

void Popup_ItemBuy::setPopupData() {
    const engine::Vec2 centre = visibleCentre();
    if (std::unique_ptr<engine::Sprite> panel = engine::Sprite::create(panelPathOf(family_))) {
        panel->setPosition(centre);
        panel_ = addChild(std::move(panel));
    } else {
        engine::Log::write("画像読み込み失敗");
    }

    if (items_.empty()) engine::Log::write("アイテムリストが空です");
    // There is one offset for each of the kIconCount places, so longer lists are cut off; a
    // shorter one leaves the later places free.
    const std::size_t shown = std::min<std::size_t>(items_.size(), kIconCount);
    for (std::size_t i = 0; i < shown; ++i) {
        auto icon = std::make_unique<Button_ItemIcon>(*this, *items_[i]);
        icon->changePosition(centre + kIconOffsets[i]);
        icons_.push_back(std::move(icon));
    }

    close_ = std::make_unique<Button_Close>(*this);
    close_->changePosition({centre.x, centre.y - 350.0f});
    scheduleUpdate();
}

void Popup_ItemBuy::update(float dt) {
    Popup::update(dt);
    if (close_ && close_->sprite() != nullptr) close_->sprite()->setVisible(!hasPopupAbove());
}

bool Popup_ItemBuy::onTouchBegan(const engine::Touch& touch) {
    // The icons and the close button share out the space between them.
    std::vector<const engine::Node*> targets;
    for (const std::unique_ptr<Button_ItemIcon>& icon : icons_) targets.push_back(icon->sprite());
    // The close button goes last, as a null entry if need be, so that an index below icons_.size()
    // is an icon's.
    targets.push_back(close_ ? close_->sprite() : nullptr);
    const std::optional<std::size_t> touched = touchedButton(targets, touch.location);
    if (touched && *touched < icons_.size()) {
        playSound();
        icons_[*touched]->tapAction();
        return true;
    }
    // The close button only marks the place to tap: any tap away from the icons closes.
    if (touched) engine::Log::write("閉じる");
    closePopup();
    return true;
}
