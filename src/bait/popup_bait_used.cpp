/*
 * Returns false for a tap off the close button, leaving it unclaimed.
 */
#include "bait/popup_bait_used.h"

bool Popup_BaitUsed::onTouchBegan(const engine::Touch& touch) {
    if (!closeTapped(touch.location)) return false;
    closePopup();
    return true;
}
