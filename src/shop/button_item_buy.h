#pragma once

#include "engine/node.h"
#include "rules/item.h"
#include "ui/button.h"

// A family button of the shop: its tap opens the item list of its family.
class Button_ItemBuy : public Button {
public:
    static constexpr int kListZOrder = 1000;

    void tapAction() override;
    // Opens the item list popup over the shop; the base opens nothing.
    virtual void createItemList() {}

protected:
    Button_ItemBuy(engine::Node& parent, const char* picturePath, float y);
    // The list of one family, added to the button's parent, the shop layer.
    void openFamily(ITEM_ID family);
};

class Button_ItemBuy_Tank : public Button_ItemBuy {
public:
    static constexpr const char* kPicturePath = "Image/Scenes/Shop/Aquarium_Button.png";
    explicit Button_ItemBuy_Tank(engine::Node& parent);
    void createItemList() override;
};

class Button_ItemBuy_Grass : public Button_ItemBuy {
public:
    static constexpr const char* kPicturePath = "Image/Scenes/Shop/Waterweed_Button.png";
    explicit Button_ItemBuy_Grass(engine::Node& parent);
    void createItemList() override;
};

class Button_ItemBuy_Pump : public Button_ItemBuy {
public:
    static constexpr const char* kPicturePath = "Image/Scenes/Shop/Water_Button.png";
    explicit Button_ItemBuy_Pump(engine::Node& parent);
    void createItemList() override;
};

class Button_ItemBuy_Object : public Button_ItemBuy {
public:
    static constexpr const char* kPicturePath = "Image/Scenes/Shop/Objet_Button.png";
    explicit Button_ItemBuy_Object(engine::Node& parent);
    void createItemList() override;
};
