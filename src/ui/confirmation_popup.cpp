/*
 * Supplies the common parts of a yes or no question and tells which answer a touch hit. init()
 * runs the base set-up and then the subclass's setPopupData(), which makes the panel, adds the
 * answers and hands the panel to showPanel(). Until then the panel belongs to the subclass's local
 * pointer while yes_ and no_ already point into it, so it must be handed on once they are set.
 */
#include "ui/confirmation_popup.h"

#include <string>

#include "common/game_font.h"
#include "engine/log.h"
#include "ui/touch_area.h"

namespace {

// A button picture with its word centred on it; nothing when the picture is missing.
std::unique_ptr<engine::Sprite> answerButton(const char* picturePath, const char* word) {
    std::unique_ptr<engine::Sprite> button = engine::Sprite::create(picturePath);
    if (!button) return nullptr;
    std::unique_ptr<engine::Label> label = boxedLabel(word, GameFont::kPath, ConfirmationPopup::kAnswerBox);
    const engine::Size size = button->contentSize();
    label->setPosition(size.width * 0.5f, size.height * 0.5f);
    button->addChild(std::move(label));
    return button;
}

}  // namespace

bool ConfirmationPopup::init() {
    if (!Popup::init()) return false;
    // A missing picture does not make init() fail: the popup is only marked, and goes away when it
    // enters the screen.
    setPopupData();
    return true;
}

bool ConfirmationPopup::selectYes(engine::Vec2 location) const {
    // Both tests pass both buttons in the same order, so the two share the space between them and
    // one point cannot answer yes and no at once.
    return yes_ != nullptr && touchedButton({yes_, no_}, location) == std::size_t{0};
}

bool ConfirmationPopup::selectNo(engine::Vec2 location) const {
    return no_ != nullptr && touchedButton({yes_, no_}, location) == std::size_t{1};
}

std::unique_ptr<engine::Sprite> ConfirmationPopup::makePanel() {
    std::unique_ptr<engine::Sprite> panel = engine::Sprite::create(kPanelPicturePath);
    if (!panel) cannotBeAnswered();
    return panel;
}

bool ConfirmationPopup::addAnswers(engine::Sprite& panel, const char* yesWord, const char* noWord, float dx) {
    std::unique_ptr<engine::Sprite> yes = answerButton(kYesPicturePath, yesWord);
    std::unique_ptr<engine::Sprite> no = answerButton(kNoPicturePath, noWord);
    // Both pictures are checked before either is added, so a failure leaves the panel unchanged
    // and yes_ and no_ unset.
    if (!yes || !no) {
        cannotBeAnswered();
        return false;
    }
    const engine::Size size = panel.contentSize();
    // On a panel of 500 by 600 with dx 100, yes goes to (150, 120) and no to (350, 120). The
    // panel's scale of 1.2 turns the 180 below the centre into 216 on screen.
    yes->setPosition(size.width * 0.5f - dx, size.height * 0.5f - 180.0f);
    yes_ = panel.addChild(std::move(yes));
    no->setPosition(size.width * 0.5f + dx, size.height * 0.5f - 180.0f);
    no_ = panel.addChild(std::move(no));
    return true;
}

void ConfirmationPopup::showPanel(std::unique_ptr<engine::Sprite> panel) {
    panel->setScale(kPanelScale);
    panel->setPosition(visibleCentre());
    panel_ = addChild(std::move(panel));
}

std::unique_ptr<engine::Label> ConfirmationPopup::blackLabel(const std::string& text, TextBox box) {
    std::unique_ptr<engine::Label> label = boxedLabel(text, GameFont::kPath, box, engine::TextAlignment::Center);
    label->setColor(engine::kBlack);
    return label;
}

void ConfirmationPopup::cannotBeAnswered() {
    engine::Log::write("画像読み込み失敗");
    // During init() the popup has no parent to be removed from yet, so closing is left to
    // onEnter().
    closeOnceShown();
}
