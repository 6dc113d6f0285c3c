#pragma once

#include <memory>

#include "engine/events.h"
#include "engine/geometry.h"
#include "engine/node.h"
#include "shop/item.h"
#include "ui/popup.h"

// The question before an item is bought, or placed when the player owns it already: the item
// with its price, the family's explanation, and yes and no. Yes shows the result over the list.
class Popup_ItemBuyConfirm : public Popup {
public:
    static constexpr const char* kPanelPicturePath = "Image/Scenes/PictureBook/PopUp.png";
    static constexpr const char* kYesPicturePath = "Image/Scenes/Game/Bbt.png";
    static constexpr const char* kNoPicturePath = "Image/Scenes/Game/Rbt.png";
    static constexpr const char* kBuyQuestion = "このアイテムを購入しますか？";
    static constexpr const char* kPlaceQuestion = "このアイテムを設置しますか？";
    static constexpr float kPanelScale = 1.2f;
    static constexpr int kResultZOrder = 1000;

    Popup_ItemBuyConfirm(std::unique_ptr<Item> item, const char* buyQuestion, const char* placeQuestion);

    // The base step, then the content.
    bool init() override;
    // Builds the panel. Without the panel or either button the question cannot be answered,
    // so the popup closes as soon as it is shown.
    void setPopupData();

    // Whether a point on the screen lies on the yes or the no button. The panel's scale moves
    // the buttons but does not enlarge their areas.
    bool selectYes(engine::Vec2 location) const;
    bool selectNo(engine::Vec2 location) const;

    const Item& item() const { return *item_; }
    engine::Sprite* panel() const { return panel_; }
    engine::Sprite* yesButton() const { return yes_; }
    engine::Sprite* noButton() const { return no_; }

protected:
    bool onTouchBegan(const engine::Touch& touch) override;

private:
    // What yes costs: nothing for an item the player owns, which is only placed.
    int cost() const;
    void confirm();

    std::unique_ptr<Item> item_;
    const char* buyQuestion_;
    const char* placeQuestion_;
    engine::Sprite* panel_ = nullptr;  // owned by the popup
    engine::Sprite* yes_ = nullptr;    // owned by the panel
    engine::Sprite* no_ = nullptr;     // owned by the panel
};
