/*
 * Fills the popup with the panel for the purchase's outcome during init() and hit-tests its close
 * button; nothing here reacts to a tap.
 */
#include "ui/result_popup.h"

#include "ui/touch_area.h"

bool ResultPopup::init() {
    if (!Popup::init()) return false;
    setPopupData();
    return true;
}

void ResultPopup::setPopupData() {
    const PanelWithButton added =
        addPanelWithButton(done_ ? donePicturePath_ : kNotEnoughPicturePath, kClosePicturePath);
    panel_ = added.panel;
    close_ = added.button;
    if (panel_ == nullptr) closeOnceShown();
}

// Without a button close_ is null, which yields no touch area, so the answer is then false for
// every point.
bool ResultPopup::closeTapped(engine::Vec2 location) const {
    return touchedButton({close_}, location).has_value();
}
