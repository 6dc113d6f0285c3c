/*
 * Gives a layer its modal touch handling, its sound and its way off the screen. The listener made
 * in init() passes the start of a touch to the virtual onTouchBegan(), which by default plays the
 * sound and removes the popup. A popup marked with closeOnceShown() before it is added removes
 * itself in onEnter() instead of waiting for a touch.
 */
#include "ui/popup.h"

#include <memory>

#include "common/sound.h"
#include "common/visible_area.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "ui/button.h"

bool Popup::init() {
    if (!engine::Layer::init()) return false;
    auto listener = std::make_shared<engine::TouchListener>();
    listener->swallowTouches = true;
    // The listener dies with the popup, so it never calls a popup that is gone.
    listener->onTouchBegan = [this](const engine::Touch& touch) {
        onTouchBegan(touch);
        // The handler may have closed the popup by now, so nothing after it may use a member.
        return true;
    };
    addTouchListener(std::move(listener));
    if (soundPath_ != nullptr) Sound::preloadEffect(soundPath_);
    return true;
}

void Popup::closePopup() {
    removeFromParent(true);
}

void Popup::onEnter() {
    engine::Layer::onEnter();
    if (closeOnceShown_) closePopup();
}

bool Popup::onTouchBegan(const engine::Touch&) {
    playSound();
    // Closing comes last because the parent owns the popup: once removed, it may no longer exist
    // to read its sound path.
    closePopup();
    return true;
}

void Popup::playSound() const {
    if (soundPath_ != nullptr) Sound::playEffectOnce(soundPath_);
}

Popup::PanelWithButton Popup::addPanelWithButton(const char* panelPath, const char* buttonPath) {
    std::unique_ptr<engine::Sprite> panel = engine::Sprite::create(panelPath);
    std::unique_ptr<engine::Sprite> button = engine::Sprite::create(buttonPath);
    // Both pictures are loaded before either is added, so a failure leaves the popup's children as
    // they were.
    if (!panel || !button) {
        engine::Log::write("画像読み込み失敗");
        return {};
    }
    const engine::Size size = panel->contentSize();
    // On a panel of 600 by 700 the button's place is (300, 100).
    button->setPosition(size.width * 0.5f, size.height / 7.0f);
    PanelWithButton added;
    added.button = panel->addChild(std::move(button));
    panel->setPosition(visibleCentre());
    added.panel = addChild(std::move(panel));
    return added;
}

engine::Vec2 Popup::visibleOrigin() {
    return engine::Engine::get().stage().visibleOrigin();
}

engine::Size Popup::visibleSize() {
    return engine::Engine::get().stage().visibleSize();
}

engine::Vec2 Popup::visibleCentre() {
    // The leading colons reach the free function; without them this method would call itself
    // endlessly.
    return ::visibleCentre();
}

bool Popup::hasPopupAbove() const {
    for (const std::unique_ptr<engine::Node>& child : children()) {
        if (dynamic_cast<const Popup*>(child.get()) != nullptr) return true;
    }
    const engine::Node* holder = parent();
    // A popup not yet added has no siblings, so only the popups it holds can count.
    if (holder == nullptr) return false;
    bool afterThis = false;
    for (const std::unique_ptr<engine::Node>& sibling : holder->children()) {
        if (sibling.get() == this) {
            afterThis = true;
            continue;
        }
        if (dynamic_cast<const Popup*>(sibling.get()) == nullptr) continue;
        const int z = sibling->localZOrder();
        // With this popup at 1000, a sibling at 1001 counts wherever it stands in the list, but
        // one at 1000 only when listed after this one. That relies on children() keeping equal
        // z-orders in the order they were added.
        if (z > localZOrder() || (z == localZOrder() && afterThis)) return true;
    }
    return false;
}
