#pragma once

#include <memory>
#include <vector>

#include "engine/events.h"
#include "engine/node.h"
#include "rules/item.h"
#include "shop/button_item_icon.h"
#include "ui/button.h"
#include "ui/popup.h"

// The item list of one family: its panel, the items as icons with their prices, and a close
// button. A tap on an icon opens its confirmation; any other tap closes the list.
//
// The popup owns its items; the icons only refer to them.
class Popup_ItemBuy : public Popup {
public:
    static constexpr int kIconCount = Item::kItemsPerFamily;
    static constexpr const char* kTankPanelPath = "Image/Scenes/Shop/Aquarium_Popup.png";
    static constexpr const char* kObjectPanelPath = "Image/Scenes/Shop/Objet_Popup.png";
    static constexpr const char* kPumpPanelPath = "Image/Scenes/Shop/Water_Popup.png";
    static constexpr const char* kGrassPanelPath = "Image/Scenes/Shop/Waterweed_Popup.png";

    Popup_ItemBuy(std::vector<std::unique_ptr<Item>> items, ITEM_ID family);

    // The base step, then the content.
    bool init() override;
    void setPopupData();

    ITEM_ID family() const { return family_; }
    const std::vector<std::unique_ptr<Item>>& items() const { return items_; }
    const std::vector<std::unique_ptr<Button_ItemIcon>>& icons() const { return icons_; }
    engine::Sprite* panel() const { return panel_; }
    const Button_Close* closeButton() const { return close_.get(); }

protected:
    bool onTouchBegan(const engine::Touch& touch) override;
    // While a confirmation or a result stands over the list, the list's own close button is
    // hidden, so that only the close button of the popup on top shows.
    void update(float dt) override;

private:
    // Upper left, upper right, lower left, lower right, from the visible centre.
    static constexpr engine::Vec2 kIconOffsets[kIconCount] = {
        {-150.0f, 150.0f}, {150.0f, 150.0f}, {-150.0f, -150.0f}, {150.0f, -150.0f}};

    std::vector<std::unique_ptr<Item>> items_;
    std::vector<std::unique_ptr<Button_ItemIcon>> icons_;
    ITEM_ID family_;
    std::unique_ptr<Button_Close> close_;
    engine::Sprite* panel_ = nullptr;  // owned by the popup
};
