#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>

#include "engine/node.h"
#include "model/table.h"

class WF_Manager;

// The family of an item; also the family number in the item keys of the save data.
enum ITEM_ID : std::int32_t {
    ITEM_TANK = 0,
    ITEM_OBJECT = 1,
    ITEM_PUMP = 2,
    ITEM_GRASS = 3,
};

// One piece of the tank's furnishing: four families of four items each; item 0 of a family is
// owned from the start and free. An item is a short-lived view of its bought and placed state
// in the store, and carries its own bonus rules (the rule list it inherits).
//
// The item makes its tank-view sprite when it is built and holds it until the tank view takes
// it with takeSprite(); sprite() still names it afterwards, for as long as the tank view's
// scene graph keeps it, which is as long as the tank view keeps the item. The shop shows its
// own sprites, made from the shop picture path, so an item makes no shop sprite.
class Item : public TableDataCombination {
public:
    static constexpr int kItemsPerFamily = 4;

    // Marks the item as bought and places it in its family.
    virtual void savePurchased();
    // Whether the player owns the item; item 0 always, without asking the store.
    virtual bool isPurchased() const;
    // Applies the item's effect to the water-flea model.
    virtual void applyEffect(WF_Manager* manager) = 0;
    // The family's explanation, for the purchase confirmation.
    virtual const char* getExplain() const = 0;

    ITEM_ID getFamily() const { return family_; }
    int getIndex() const { return index_; }
    int getPrice() const { return price_; }
    // What taking it costs now: nothing for an item the player owns, which is only placed.
    int getCost() const { return isPurchased() ? 0 : price_; }
    const char* getPicturePath() const { return picturePath_; }
    const char* getShopPicturePath() const { return shopPicturePath_; }

    // The tank-view sprite; nothing when its picture could not be loaded.
    engine::Sprite* sprite() const { return spriteView_; }
    // Hands the tank-view sprite over to the scene graph; nothing once taken.
    std::unique_ptr<engine::Sprite> takeSprite() { return std::move(sprite_); }

protected:
    Item(ITEM_ID family, int index, int price, const char* picturePath, const char* shopPicturePath);

    // The rule list becomes exactly the given rules, however often it is filled.
    void setRules(std::initializer_list<TableData> rules);
    // A sprite of a picture, or nothing with a log line.
    static std::unique_ptr<engine::Sprite> makeSprite(const char* picturePath);

private:
    ITEM_ID family_;
    const char* picturePath_;
    std::unique_ptr<engine::Sprite> sprite_;
    engine::Sprite* spriteView_;
    const char* shopPicturePath_;
    int price_;
    int index_;
};
