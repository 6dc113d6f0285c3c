#pragma once

#include "engine/events.h"
#include "ui/result_popup.h"

// The result of a purchase or placement: done, or not enough coins. Its close button takes the
// player back to the tank in both cases; the change of screen takes the popup away with the
// shop.
class Popup_ItemPurchased : public ResultPopup {
public:
    static constexpr const char* kDonePicturePath = "Image/Popup/Change.png";

    // Done: the coins sufficed and the item is bought and placed.
    explicit Popup_ItemPurchased(bool done) : ResultPopup(done, kDonePicturePath) {}

protected:
    bool onTouchBegan(const engine::Touch& touch) override;
};
