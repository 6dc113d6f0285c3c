#pragma once

#include "common/sound.h"
#include "engine/events.h"
#include "engine/geometry.h"
#include "engine/node.h"

// A modal layer laid over a screen. While it is on screen it takes every touch: its listener
// sits on the popup itself, claims each touch and swallows it, whatever the handler decided,
// so nothing drawn beneath it reacts. The one on top of a stack of popups gets the touch.
//
// Creating one: allocate it, set its sound path, run init(), add it to the layer it covers.
class Popup : public engine::Layer {
public:
    static constexpr const char* kButtonSoundPath = SoundPath::kButton;

    // The creation step: the layer's set-up, the touch listener and the preload of the sound.
    bool init() override;

    void setSoundPath(const char* path) { soundPath_ = path; }
    const char* soundPath() const { return soundPath_; }

    // Takes the popup and its listener off the screen; no sound, no event.
    void closePopup();

    // True while another popup stands over this one: one it holds, or one beside it in the same
    // layer with a higher z-order (or the same, added later). The one on top is the one the
    // player answers.
    bool hasPopupAbove() const;

    // A popup marked unusable closes as soon as it is on screen.
    void onEnter() override;

protected:
    // Runs when a touch begins anywhere on the screen. The default plays the sound and closes
    // the popup. The answer says whether the popup used the touch; the touch is claimed anyway.
    virtual bool onTouchBegan(const engine::Touch& touch);

    // The popup's sound, once; nothing without a sound path.
    void playSound() const;

    // For a popup that cannot be used, because a picture it needs is missing: it takes itself
    // off the screen as soon as it gets there, so it never leaves the screen beneath it blocked
    // behind something that cannot be closed.
    void closeOnceShown() { closeOnceShown_ = true; }

    // A picture at the visible centre with a button picture low inside it, at half its width
    // and a seventh of its height (unscaled): the result popups and the tutorial pages. Nothing
    // is added, and both are null with a log line, when either picture is missing.
    struct PanelWithButton {
        engine::Sprite* panel = nullptr;   // owned by the popup
        engine::Sprite* button = nullptr;  // owned by the panel
    };
    PanelWithButton addPanelWithButton(const char* panelPath, const char* buttonPath);

    // The visible area, read when the popup is set up.
    static engine::Vec2 visibleOrigin();
    static engine::Size visibleSize();
    static engine::Vec2 visibleCentre();

private:
    const char* soundPath_ = nullptr;
    bool closeOnceShown_ = false;
};
