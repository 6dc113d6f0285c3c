#pragma once

#include <memory>

#include "engine/events.h"
#include "engine/node.h"
#include "ui/popup.h"

// One page of the first-run tutorial: a page picture with a button on it, over the tank view.
// A tap on the button moves on; a tap anywhere else does nothing (and, as with every popup,
// reaches nothing beneath). The pages play no sound.
class Popup_TutorialPage : public Popup {
public:
    // The base step, then the page's content.
    bool init() override;
    // Builds the page picture, centred on the screen, with the button inside it. A page whose
    // pictures cannot both be loaded cannot be passed, so it closes as soon as it is shown.
    void setPopupData();

    engine::Sprite* pageSprite() const { return page_; }
    engine::Sprite* buttonSprite() const { return button_; }

    // The layer the tutorial is shown on, where the next page goes; set by the creator before
    // init(). Without one the page's own parent is used.
    void setScene(engine::Node* scene) { scene_ = scene; }

protected:
    virtual const char* pagePicturePath() const = 0;
    virtual const char* buttonPicturePath() const = 0;
    bool onTouchBegan(const engine::Touch& touch) override;
    virtual void buttonTapped() = 0;
    // Runs when the page cannot be built; the default closes it once it is on screen.
    virtual void pageUnusable();
    // Shows the next page on the tutorial's layer, with the button sound, and closes this one.
    void moveOnTo(std::unique_ptr<Popup_TutorialPage> next);

private:
    engine::Node* scene_ = nullptr;
    engine::Sprite* page_ = nullptr;    // owned by the popup
    engine::Sprite* button_ = nullptr;  // owned by the page picture
};

// The first page; its button opens the second page on the same screen.
class Popup_Tutorial1 : public Popup_TutorialPage {
public:
    static constexpr const char* kPagePicturePath = "Image/Tutorial/Tutorial_1.png";
    static constexpr const char* kButtonPicturePath = "Image/Tutorial/TutorialNext.png";

protected:
    const char* pagePicturePath() const override { return kPagePicturePath; }
    const char* buttonPicturePath() const override { return kButtonPicturePath; }
    void buttonTapped() override;
};

// The second page; its button opens the last page on the same screen.
class Popup_Tutorial2 : public Popup_TutorialPage {
public:
    static constexpr const char* kPagePicturePath = "Image/Tutorial/Tutorial_2.png";
    static constexpr const char* kButtonPicturePath = "Image/Tutorial/TutorialNext.png";

protected:
    const char* pagePicturePath() const override { return kPagePicturePath; }
    const char* buttonPicturePath() const override { return kButtonPicturePath; }
    void buttonTapped() override;
};

// The last page; its button finishes the tutorial for good.
class Popup_Tutorial3 : public Popup_TutorialPage {
public:
    static constexpr const char* kPagePicturePath = "Image/Tutorial/Tutorial_3.png";
    static constexpr const char* kButtonPicturePath = "Image/Tutorial/TutorialEnd.png";

protected:
    const char* pagePicturePath() const override { return kPagePicturePath; }
    const char* buttonPicturePath() const override { return kButtonPicturePath; }
    void buttonTapped() override;
    // A last page that cannot be shown still counts the tutorial as finished.
    void pageUnusable() override;
};
