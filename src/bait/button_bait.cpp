/*
 * Opens the bait popup from the tank view and, from one of its five baits, the confirmation for
 * that bait. Button_BaitChoice does the shared work of placing the picture, adding the price plate
 * and opening the confirmation; each subclass supplies its picture, offset and price, and the Bait
 * that makeBait returns. The WF_Manager pointer is only passed along here, from button to popup to
 * bait.
 */
#include "bait/button_bait.h"

#include "bait/coin_plate.h"
#include "bait/popup_bait.h"
#include "bait/popup_bait_confirm.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "ui/popup.h"

Button_Bait::Button_Bait(engine::Node& parent, WF_Manager* manager) : Button(parent), manager_(manager) {
    const engine::Vec2 o = visibleOrigin();
    const engine::Size s = visibleSize();
    setPicturePath(kPicturePath);
    setPosition({o.x + s.width * 0.5f - 75.0f, o.y + 1200.0f});
    setSpriteData();
}

void Button_Bait::tapAction() {
    auto popup = std::make_unique<Popup_Bait>(manager_);
    popup->init();
    parent().addChild(std::move(popup), Popup_Bait::kZOrder);
}

Button_BaitChoice::Button_BaitChoice(engine::Node& parent, WF_Manager* manager, const char* picturePath,
                                     float dx, int price)
    : Button(parent), manager_(manager) {
    const engine::Vec2 o = visibleOrigin();
    const engine::Size s = visibleSize();
    setPicturePath(picturePath);
    // dx is the distance from the middle of the screen: the five baits use -290, -145, 0, 145 and
    // 290, so they stand 145 points apart.
    setPosition({o.x + s.width * 0.5f + dx, o.y + s.height * 0.5f + 330.0f});
    // Makes the sprite that the price plate is attached to, so it comes before the plate; a button
    // without a sprite gets no plate.
    setSpriteData();
    // Every price tag stands at the same place under its bait, so the five read as one row.
    if (sprite() != nullptr) CoinPlate::addTo(*sprite(), kPlatePosition, 0.5f, price);
}

void Button_BaitChoice::tapAction() {
    // Each tap makes a new bait and hands it over to its confirmation.
    auto confirm = std::make_unique<PopupBaitConfirm>(makeBait(manager_));
    confirm->setSoundPath(Popup::kButtonSoundPath);
    confirm->init();
    confirmationBuilt();
    // Over the tank view, which holds the bait popup; the bait popup closes right after.
    engine::Node* tankView = parent().parent();
    // A bait popup that has no parent falls back to the running scene; with neither, the
    // confirmation is dropped without being shown.
    if (tankView == nullptr) tankView = engine::Engine::get().stage().runningScene();
    if (tankView != nullptr) tankView->addChild(std::move(confirm), kConfirmZOrder);
}

// The price given here goes to the plate alone; makeBait creates the bait without it.
Button_BaitNormal::Button_BaitNormal(engine::Node& parent, WF_Manager* manager)
    : Button_BaitChoice(parent, manager, "Image/Bait/Bait_1.png", -290.0f, 10) {}

std::unique_ptr<Bait> Button_BaitNormal::makeBait(WF_Manager* manager) const {
    return std::make_unique<BaitNormal>(manager);
}

Button_BaitGood::Button_BaitGood(engine::Node& parent, WF_Manager* manager)
    : Button_BaitChoice(parent, manager, "Image/Bait/Bait_2.png", -145.0f, 100) {}

std::unique_ptr<Bait> Button_BaitGood::makeBait(WF_Manager* manager) const {
    return std::make_unique<BaitGood>(manager);
}

void Button_BaitGood::confirmationBuilt() const {
    engine::Log::write("ポップアップ");
}

Button_BaitRare::Button_BaitRare(engine::Node& parent, WF_Manager* manager)
    : Button_BaitChoice(parent, manager, "Image/Bait/Bait_3.png", 0.0f, 500) {}

std::unique_ptr<Bait> Button_BaitRare::makeBait(WF_Manager* manager) const {
    return std::make_unique<BaitRare>(manager);
}

Button_BaitSuperRare::Button_BaitSuperRare(engine::Node& parent, WF_Manager* manager)
    : Button_BaitChoice(parent, manager, "Image/Bait/Bait_4.png", 145.0f, 1000) {}

std::unique_ptr<Bait> Button_BaitSuperRare::makeBait(WF_Manager* manager) const {
    return std::make_unique<BaitSuperRare>(manager);
}

Button_BaitUltraRare::Button_BaitUltraRare(engine::Node& parent, WF_Manager* manager)
    : Button_BaitChoice(parent, manager, "Image/Bait/Bait_5.png", 290.0f, 1500) {}

std::unique_ptr<Bait> Button_BaitUltraRare::makeBait(WF_Manager* manager) const {
    return std::make_unique<BaitUltraRare>(manager);
}
