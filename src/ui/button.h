#pragma once

#include <memory>
#include <vector>

#include "engine/geometry.h"
#include "engine/node.h"
#include "ui/boxed_label.h"
#include "ui/touch_area.h"

// A tappable control: a plain object that shows one sprite in its parent layer, answers
// whether a touch falls on it and acts when its owner says so. The owner keeps its buttons in
// creation order and gives a touch to the first one hit; a button plays no sound of its own.
//
// Subclasses do their setup in their constructor: set the picture path and the position, call
// setSpriteData(), then decorate the sprite if they like.
class Button {
public:
    explicit Button(engine::Node& parent) : parent_(&parent) {}
    virtual ~Button() = default;
    Button(const Button&) = delete;
    Button& operator=(const Button&) = delete;

    // Makes the sprite from the picture path and adds it to the parent at the position.
    // A picture that cannot be loaded is logged and leaves the button without a sprite.
    void setSpriteData();
    // Whether the point is on the button's touch area: its picture, grown to a fingertip's
    // width where the picture is smaller (a button alone; a group shares its space out, see
    // findTappedButton).
    bool spriteTapped(engine::Vec2 point) const;
    void changePosition(engine::Vec2 point);
    virtual void tapAction() {}

    engine::Sprite* sprite() const { return sprite_; }
    engine::Vec2 position() const { return position_; }
    const char* picturePath() const { return picturePath_; }

protected:
    void setPicturePath(const char* path) { picturePath_ = path; }
    void setPosition(engine::Vec2 position) { position_ = position; }
    engine::Node& parent() const { return *parent_; }

    // A text in the game font on the sprite, centred horizontally plus dx, in the box the face
    // leaves for it (a longer word than the Japanese one, in English, is set smaller). Nothing
    // without a sprite.
    void addLabel(const char* text, TextBox box, float dx);
    // Sends a named event with no user data; its handlers have run when this returns.
    static void sendEvent(const char* eventName);

    // The visible area, read when a button is set up.
    static engine::Vec2 visibleOrigin();
    static engine::Size visibleSize();

private:
    engine::Node* parent_;
    const char* picturePath_ = nullptr;
    engine::Vec2 position_;
    engine::Sprite* sprite_ = nullptr;  // owned by the scene graph
};

// The first button of a list, in order, whose touch area holds the point; nothing when none
// does. The buttons share out the space between those too close for a fingertip each, and keep
// off `keepOff`, targets beside them that do not grow.
Button* findTappedButton(const std::vector<std::unique_ptr<Button>>& buttons, engine::Vec2 point,
                         const std::vector<TouchRect>& keepOff = {});

// Back to the tank view, from the shop and the picture book.
class Button_Back : public Button {
public:
    static constexpr const char* kPicturePath = "Image/Button/Back_bt.png";
    // The arrow takes the face's left end.
    static constexpr TextBox kLabelBox{35.0f, {110.0f, 60.0f}};
    explicit Button_Back(engine::Node& parent);
    void tapAction() override;
};

// Closes the item list popup; its owner moves it into place.
class Button_Close : public Button {
public:
    static constexpr const char* kPicturePath = "Image/Popup/Close.png";
    explicit Button_Close(engine::Node& parent);
    void tapAction() override;
};

// The picture book's next page.
class Button_Next : public Button {
public:
    static constexpr const char* kPicturePath = "Image/Button/R_bt.png";
    // The round face with its arrow leaves about half its width for the word.
    static constexpr TextBox kLabelBox{30.0f, {52.0f, 50.0f}};
    explicit Button_Next(engine::Node& parent);
    void tapAction() override;
};

// The picture book's previous page.
class Button_Prev : public Button {
public:
    static constexpr const char* kPicturePath = "Image/Button/L_bt.png";
    static constexpr TextBox kLabelBox{30.0f, {52.0f, 50.0f}};
    explicit Button_Prev(engine::Node& parent);
    void tapAction() override;
};

// From the tank view to the picture book.
class Button_PictureBook : public Button {
public:
    static constexpr const char* kPicturePath = "Image/Button/Book_Button.png";
    explicit Button_PictureBook(engine::Node& parent);
    void tapAction() override;
};

// From the tank view to the shop.
class Button_Shop : public Button {
public:
    static constexpr const char* kPicturePath = "Image/Button/Shop_Button.png";
    explicit Button_Shop(engine::Node& parent);
    void tapAction() override;
};

// From the title to the tank view.
class Button_Start : public Button {
public:
    static constexpr const char* kPicturePath = "Image/Scenes/Title/Start.png";
    explicit Button_Start(engine::Node& parent);
    void tapAction() override;
};
