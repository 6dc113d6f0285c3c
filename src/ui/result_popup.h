#pragma once

#include "engine/events.h"
#include "engine/geometry.h"
#include "engine/node.h"
#include "ui/popup.h"

// The outcome of a purchase on a panel at the centre of the screen: done, or not enough
// coins, with a close button low on the panel. What closing does is the subclass's.
class ResultPopup : public Popup {
public:
    static constexpr const char* kNotEnoughPicturePath = "Image/Popup/Not_money.png";
    static constexpr const char* kClosePicturePath = "Image/Popup/Close.png";

    // The base step, then the content.
    bool init() override;
    // Builds the panel with its close button; without either it could never be closed, so it
    // closes as soon as it is shown.
    void setPopupData();

    bool isDone() const { return done_; }
    engine::Sprite* panel() const { return panel_; }
    engine::Sprite* closeButton() const { return close_; }

protected:
    // Done: the coins sufficed; the panel then shows the done picture.
    ResultPopup(bool done, const char* donePicturePath) : donePicturePath_(donePicturePath), done_(done) {}

    // Whether a point on the screen lies on the close button's touch area (its unscaled size,
    // at least a fingertip's width).
    bool closeTapped(engine::Vec2 location) const;

private:
    const char* donePicturePath_;
    engine::Sprite* close_ = nullptr;  // owned by the panel
    engine::Sprite* panel_ = nullptr;  // owned by the popup
    bool done_;
};
