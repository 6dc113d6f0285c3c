/*
 * Runs the first-run pages as a chain: a tap on a page's button builds its successor, puts it on
 * the same layer and closes the page. The last page stores the finished flag instead, also when
 * its pictures fail to load.
 */
#include "ui/tutorial.h"

#include <memory>

#include "engine/engine.h"
#include "save/save_data.h"
#include "ui/touch_area.h"

namespace {

constexpr int kPageZOrder = 1000;

}  // namespace

bool Popup_TutorialPage::init() {
    if (!Popup::init()) return false;
    setPopupData();
    return true;
}

void Popup_TutorialPage::setPopupData() {
    const PanelWithButton added = addPanelWithButton(pagePicturePath(), buttonPicturePath());
    page_ = added.panel;
    button_ = added.button;
    if (page_ == nullptr) pageUnusable();
}

bool Popup_TutorialPage::onTouchBegan(const engine::Touch& touch) {
    if (!touchedButton({button_}, touch.location)) return false;
    buttonTapped();
    return true;
}

void Popup_TutorialPage::pageUnusable() {
    closeOnceShown();
}

void Popup_TutorialPage::moveOnTo(std::unique_ptr<Popup_TutorialPage> next) {
    // Handed on to the next page, so all pages land on one layer; parent() is read while this page
    // is still open.
    engine::Node* scene = scene_ != nullptr ? scene_ : parent();
    next->setScene(scene);
    next->setSoundPath(kButtonSoundPath);
    next->init();
    // With no layer at all, `next` is destroyed on return and this page closes all the same.
    if (scene != nullptr) scene->addChild(std::move(next), kPageZOrder);
    closePopup();
}

void Popup_Tutorial1::buttonTapped() { moveOnTo(std::make_unique<Popup_Tutorial2>()); }

void Popup_Tutorial2::buttonTapped() { moveOnTo(std::make_unique<Popup_Tutorial3>()); }

void Popup_Tutorial3::finishTutorial() {
    engine::Engine::get().store().setInt(SaveKey::kFirstTime, 1);
}

void Popup_Tutorial3::buttonTapped() {
    finishTutorial();
    closePopup();
}

void Popup_Tutorial3::pageUnusable() {
    // The flag goes first, since the base step only arranges the closing.
    finishTutorial();
    Popup_TutorialPage::pageUnusable();
}
