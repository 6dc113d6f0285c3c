#pragma once

#include "ui/boxed_label.h"
#include "ui/popup.h"

// The details of one kind over the picture book: its portrait, number, name, description,
// discovery date and catch count. Any touch closes it with its sound, as every popup does by
// default. Built the same way for every kind; the store is read once, when it is built.
class Popup_PictureBook : public Popup {
public:
    static constexpr const char* kFramePicturePath = "Image/Scenes/PictureBook/PopUp.png";
    static constexpr float kFrameScale = 1.6f;
    static constexpr float kLargeFontSize = 30.0f;
    static constexpr float kSmallFontSize = 15.0f;
    // Points kept between the labels and the frame's edges, before the frame's scale.
    static constexpr float kMargin = 30.0f;
    // The frame's texts, in the frame's points: the number in the top left, the name in the
    // rest of the top line, the description between the portrait and the date (the whole
    // frame's width: the unknown kind's one-line description takes nearly all of it), and the
    // date and the count along the bottom right.
    static constexpr TextBox kNumberBox{kLargeFontSize, {95.0f, 50.0f}};
    static constexpr TextBox kNameBox{kLargeFontSize, {310.0f, 50.0f}};
    static constexpr TextBox kDetailBox{kLargeFontSize, {460.0f, 230.0f}};
    static constexpr TextBox kDateBox{kSmallFontSize, {400.0f, 25.0f}};
    static constexpr TextBox kCountBox{kSmallFontSize, {400.0f, 25.0f}};

    // The popup's creation step, then the content for the kind. False when the base step fails;
    // the popup then shows nothing and takes no touches.
    bool initWithKind(int kind);
    void setPopupData(int kind);
};
