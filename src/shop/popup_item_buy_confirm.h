#pragma once

#include <memory>

#include "engine/events.h"
#include "rules/item.h"
#include "texts/text_key.h"
#include "ui/confirmation_popup.h"

// The question before an item is bought, or placed when the player owns it already: the item
// with its price, the family's explanation, and yes and no. Yes shows the result over the list.
class Popup_ItemBuyConfirm : public ConfirmationPopup {
public:
    static constexpr TextKey kBuyQuestion = TextKey::BuyQuestion;
    static constexpr TextKey kPlaceQuestion = TextKey::PlaceQuestion;

    Popup_ItemBuyConfirm(std::unique_ptr<Item> item, TextKey buyQuestion, TextKey placeQuestion);

    // The panel's texts, in the panel's points: the item's explanation between its picture and
    // the question, and the question, one line above the buttons.
    static constexpr TextBox kExplainBox{30.0f, {430.0f, 110.0f}};
    static constexpr TextBox kQuestionBox{30.0f, {430.0f, 50.0f}};

    void setPopupData() override;

    const Item& item() const { return *item_; }

protected:
    bool onTouchBegan(const engine::Touch& touch) override;

private:
    void confirm();

    std::unique_ptr<Item> item_;
    TextKey buyQuestion_;
    TextKey placeQuestion_;
};
