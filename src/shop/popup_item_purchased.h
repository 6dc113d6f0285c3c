#pragma once

#include "engine/events.h"
#include "engine/node.h"
#include "ui/popup.h"

// The result of a purchase or placement: done, or not enough coins. Its close button takes the
// player back to the tank in both cases; the change of screen takes the popup away with the
// shop.
class Popup_ItemPurchased : public Popup {
public:
    static constexpr const char* kDonePicturePath = "Image/Popup/Change.png";
    static constexpr const char* kNotEnoughPicturePath = "Image/Popup/Not_money.png";
    static constexpr const char* kClosePicturePath = "Image/Popup/Close.png";

    // Done: the coins sufficed and the item is bought and placed.
    explicit Popup_ItemPurchased(bool done) : done_(done) {}

    // The base step, then the content.
    bool init() override;
    // Builds the panel with its close button; without either it could never be closed, so it
    // closes as soon as it is shown.
    void setPopupData();

    bool isDone() const { return done_; }
    engine::Sprite* panel() const { return panel_; }
    engine::Sprite* closeButton() const { return close_; }

protected:
    bool onTouchBegan(const engine::Touch& touch) override;

private:
    engine::Sprite* close_ = nullptr;  // owned by the panel
    engine::Sprite* panel_ = nullptr;  // owned by the popup
    bool done_;
};
