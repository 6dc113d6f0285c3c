#pragma once

#include "engine/events.h"
#include "engine/node.h"
#include "ui/popup.h"

// The result of a bait: in use, or not enough coins. Only its close button closes it.
class Popup_BaitUsed : public Popup {
public:
    static constexpr const char* kUsedPicturePath = "Image/Popup/Use.png";
    static constexpr const char* kNotEnoughPicturePath = "Image/Popup/Not_money.png";
    static constexpr const char* kClosePicturePath = "Image/Popup/Close.png";

    // Done: the coins sufficed and the bait is in use.
    explicit Popup_BaitUsed(bool done) : done_(done) {}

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
