/*
 * Puts a picture for each button into its parent node, tests touches against it and turns a tap
 * into a named game event. A constructor sets the path and the position before setSpriteData(),
 * which reads both, and adds a word only afterwards, because the label hangs on the sprite. A
 * touch goes through findTappedButton() or spriteTapped(), which only report the hit; the owner
 * then calls tapAction(). The parent owns the sprite and the button keeps a bare pointer, so the
 * button must not use it once the parent has dropped it.
 */
#include "ui/button.h"

#include "common/game_events.h"
#include "common/game_font.h"
#include "common/visible_area.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "texts/texts.h"

void Button::setSpriteData() {
    // A null path takes the same way out as a picture that fails to load: a log line, and sprite_
    // stays as it was.
    std::unique_ptr<engine::Sprite> sprite =
        picturePath_ != nullptr ? engine::Sprite::create(picturePath_) : nullptr;
    if (!sprite) {
        engine::Log::write("画像読み込み失敗");
        return;
    }
    sprite->setPosition(position_);
    // The parent takes ownership here. Calling this method twice would add a second sprite and
    // leave the first in the parent, no longer reachable through the button.
    sprite_ = parent_->addChild(std::move(sprite));
}

bool Button::spriteTapped(engine::Vec2 point) const {
    // A list of one has no neighbours to share space with, so the answer can differ from
    // findTappedButton()'s for buttons that stand close together.
    return touchedButton({sprite_}, point).has_value();
}

void Button::changePosition(engine::Vec2 point) {
    // The position is kept even without a sprite, so a later setSpriteData() still uses it.
    position_ = point;
    if (sprite_ != nullptr) sprite_->setPosition(point);
}

void Button::addLabel(const char* text, TextBox box, float dx) {
    if (sprite_ == nullptr) return;
    std::unique_ptr<engine::Label> label = boxedLabel(text, GameFont::kPath, box);
    const engine::Size size = sprite_->contentSize();
    // The label's coordinates start at the picture's lower left corner, not the screen's: on a
    // picture of 200 by 80 with dx 3 it goes to (103, 40).
    label->setPosition(size.width * 0.5f + dx, size.height * 0.5f);
    sprite_->addChild(std::move(label));
}

void Button::sendEvent(const char* eventName) {
    // The handlers run inside this call, so anything a tapAction() did after it would see the
    // state they leave behind.
    GameEvent::send(eventName);
}

engine::Vec2 Button::visibleOrigin() {
    return engine::Engine::get().stage().visibleOrigin();
}

engine::Size Button::visibleSize() {
    return engine::Engine::get().stage().visibleSize();
}

Button* findTappedButton(const std::vector<std::unique_ptr<Button>>& buttons, engine::Vec2 point,
                         const std::vector<TouchRect>& keepOff) {
    std::vector<const engine::Node*> sprites;
    sprites.reserve(buttons.size());
    // A button without a sprite still takes its place as a null entry. Leaving it out would shift
    // the later indices, and the index found below would name the wrong button.
    for (const std::unique_ptr<Button>& button : buttons) sprites.push_back(button->sprite());
    const std::optional<std::size_t> touched = touchedButton(sprites, point, keepOff);
    return touched ? buttons[*touched].get() : nullptr;
}

Button_Back::Button_Back(engine::Node& parent) : Button(parent) {
    const engine::Vec2 o = visibleOrigin();
    const engine::Size s = visibleSize();
    setPicturePath(kPicturePath);
    // Heights count upwards from the bottom: with the origin at (0, 0) and a visible height of
    // 1136, the button stands at (100, 986).
    setPosition({o.x + 100.0f, o.y + s.height - 150.0f});
    setSpriteData();
    addLabel(Texts::get(TextKey::BackButton), kLabelBox, 0.0f);
}

void Button_Back::tapAction() {
    sendEvent(GameEvent::kChangeScene);
}

Button_Close::Button_Close(engine::Node& parent) : Button(parent) {
    setPicturePath(kPicturePath);
    setPosition(visibleCentre());
    setSpriteData();
}

void Button_Close::tapAction() {
    sendEvent(GameEvent::kClosePopup);
}

Button_Next::Button_Next(engine::Node& parent) : Button(parent) {
    const engine::Vec2 o = visibleOrigin();
    const engine::Size s = visibleSize();
    setPicturePath(kPicturePath);
    setPosition({o.x + s.width - 150.0f, o.y + 200.0f});
    setSpriteData();
    addLabel(Texts::get(TextKey::NextButton), kLabelBox, 3.0f);
}

void Button_Next::tapAction() {
    sendEvent(GameEvent::kGoNext);
}

Button_Prev::Button_Prev(engine::Node& parent) : Button(parent) {
    const engine::Vec2 o = visibleOrigin();
    setPicturePath(kPicturePath);
    setPosition({o.x + 50.0f, o.y + 200.0f});
    setSpriteData();
    addLabel(Texts::get(TextKey::PreviousButton), kLabelBox, -3.0f);
}

void Button_Prev::tapAction() {
    sendEvent(GameEvent::kGoPrev);
}

Button_PictureBook::Button_PictureBook(engine::Node& parent) : Button(parent) {
    const engine::Vec2 o = visibleOrigin();
    const engine::Size s = visibleSize();
    setPicturePath(kPicturePath);
    // Both this button and the shop's are placed from the middle, so they stay 300 apart at any
    // width: at 640 wide from the origin, this one is at x 95 and the shop's at 395.
    setPosition({o.x + s.width * 0.5f - 225.0f, o.y + 1200.0f});
    setSpriteData();
}

void Button_PictureBook::tapAction() {
    sendEvent(GameEvent::kChangeScenePictureBook);
}

Button_Shop::Button_Shop(engine::Node& parent) : Button(parent) {
    const engine::Vec2 o = visibleOrigin();
    const engine::Size s = visibleSize();
    setPicturePath(kPicturePath);
    setPosition({o.x + s.width * 0.5f + 75.0f, o.y + 1200.0f});
    setSpriteData();
}

void Button_Shop::tapAction() {
    sendEvent(GameEvent::kChangeSceneShop);
}

Button_Start::Button_Start(engine::Node& parent) : Button(parent) {
    const engine::Vec2 o = visibleOrigin();
    const engine::Size s = visibleSize();
    setPicturePath(kPicturePath);
    setPosition({o.x + s.width * 0.5f, o.y + 300.0f});
    setSpriteData();
}

void Button_Start::tapAction() {
    // This is the same event the back button sends, so the scene that follows depends on the
    // handler and not on the button.
    sendEvent(GameEvent::kChangeScene);
}
