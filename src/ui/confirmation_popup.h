#pragma once

#include <memory>
#include <string>

#include "engine/events.h"
#include "engine/geometry.h"
#include "engine/node.h"
#include "ui/boxed_label.h"
#include "ui/popup.h"

// A question with a yes and a no button on a panel, scaled up at the centre of the screen: the
// bait and item confirmations. Each builds its own content between makePanel() and
// showPanel(), placing the answers with addAnswers() where its question wants them.
class ConfirmationPopup : public Popup {
public:
    static constexpr const char* kPanelPicturePath = "Image/Scenes/PictureBook/PopUp.png";
    static constexpr const char* kYesPicturePath = "Image/Scenes/Game/Bbt.png";
    static constexpr const char* kNoPicturePath = "Image/Scenes/Game/Rbt.png";
    static constexpr float kPanelScale = 1.2f;
    static constexpr int kResultZOrder = 1000;
    // The word on a yes or no button: the button's face, less its rim.
    static constexpr TextBox kAnswerBox{35.0f, {140.0f, 64.0f}};

    // The base step, then the content.
    bool init() override;
    // Builds the panel. Without the panel or either button the question cannot be answered,
    // so the popup closes as soon as it is shown.
    virtual void setPopupData() = 0;

    // Whether a point on the screen lies on the yes or the no button's touch area. The panel's
    // scale moves the buttons but does not enlarge their areas; a fingertip's width does.
    bool selectYes(engine::Vec2 location) const;
    bool selectNo(engine::Vec2 location) const;

    engine::Sprite* panel() const { return panel_; }
    engine::Sprite* yesButton() const { return yes_; }
    engine::Sprite* noButton() const { return no_; }

protected:
    // The panel picture, not yet shown; nothing, with the popup closing once shown, when it is
    // missing.
    std::unique_ptr<engine::Sprite> makePanel();
    // The yes and no buttons with their words centred on them, dx either side of the panel's
    // middle and 180 below its centre. False, with the popup closing once shown, when either
    // picture is missing.
    bool addAnswers(engine::Sprite& panel, const char* yesWord, const char* noWord, float dx);
    // Scales the panel and shows it at the visible centre.
    void showPanel(std::unique_ptr<engine::Sprite> panel);

    // A black text in the game font in its box, centred line by line.
    static std::unique_ptr<engine::Label> blackLabel(const std::string& text, TextBox box);

private:
    void cannotBeAnswered();

    engine::Sprite* panel_ = nullptr;  // owned by the popup
    engine::Sprite* yes_ = nullptr;    // owned by the panel
    engine::Sprite* no_ = nullptr;     // owned by the panel
};
