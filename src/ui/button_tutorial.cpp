/*
 * Places the help picture near the top, right of the middle, and on each tap builds a new tutorial
 * page that the parent layer then owns.
 */
#include "ui/button_tutorial.h"

#include <memory>

#include "ui/popup.h"
#include "ui/tutorial.h"

Button_Tutorial::Button_Tutorial(engine::Node& parent) : Button(parent) {
    const engine::Vec2 o = visibleOrigin();
    const engine::Size s = visibleSize();
    setPicturePath(kPicturePath);
    setPosition({o.x + s.width * 0.5f + 165.0f, o.y + s.height - 40.0f});
    setSpriteData();
}

void Button_Tutorial::tapAction() {
    auto page = std::make_unique<Popup_Tutorial1>();
    // The path comes before init() because Popup::init() preloads only a sound already set.
    page->setSoundPath(Popup::kButtonSoundPath);
    page->setScene(&parent());
    page->init();
    parent().addChild(std::move(page), kPageZOrder);
}
