#pragma once

#include <memory>

#include "bait/bait.h"
#include "engine/events.h"
#include "engine/geometry.h"
#include "engine/node.h"
#include "ui/popup.h"

// The question before a bait is used: its picture, description, how long it works and its
// price, with "use" and "stop" buttons. Using it shows the result over the tank view.
class PopupBaitConfirm : public Popup {
public:
    static constexpr const char* kPanelPicturePath = "Image/Scenes/PictureBook/PopUp.png";
    static constexpr const char* kYesPicturePath = "Image/Scenes/Game/Bbt.png";
    static constexpr const char* kNoPicturePath = "Image/Scenes/Game/Rbt.png";
    static constexpr float kPanelScale = 1.2f;
    static constexpr int kResultZOrder = 1000;

    explicit PopupBaitConfirm(std::unique_ptr<Bait> bait) : bait_(std::move(bait)) {}

    // The base step, then the content.
    bool init() override;
    // Builds the panel. Without the panel or either button the question cannot be answered,
    // so the popup closes as soon as it is shown.
    void setPopupData();

    // Whether a point on the screen lies on the yes or the no button. The panel's scale moves
    // the buttons but does not enlarge their areas.
    bool selectYes(engine::Vec2 location) const;
    bool selectNo(engine::Vec2 location) const;

    const Bait& bait() const { return *bait_; }
    engine::Sprite* panel() const { return panel_; }
    engine::Sprite* yesButton() const { return yes_; }
    engine::Sprite* noButton() const { return no_; }

protected:
    bool onTouchBegan(const engine::Touch& touch) override;

private:
    std::unique_ptr<Bait> bait_;
    engine::Sprite* panel_ = nullptr;  // owned by the popup
    engine::Sprite* yes_ = nullptr;    // owned by the panel
    engine::Sprite* no_ = nullptr;     // owned by the panel
};
