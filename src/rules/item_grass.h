#pragma once

#include <cstdint>

#include "rules/item.h"

// Waterweed: water fleas come more often. It leaves the spawn weights alone.
class Item_Grass : public Item {
public:
    void applyEffect(WF_Manager* manager) override;
    const char* getExplain() const override;

protected:
    Item_Grass(int index, int price, std::int32_t intervalCut, const char* picturePath,
               const char* shopPicturePath)
        : Item(ITEM_GRASS, index, price, picturePath, shopPicturePath), intervalCut_(intervalCut) {}

private:
    std::int32_t intervalCut_;  // seconds taken off the interval between two spawns
};

class Grass_0 : public Item_Grass {
public:
    Grass_0();
};

class Grass_1 : public Item_Grass {
public:
    Grass_1();
};

class Grass_2 : public Item_Grass {
public:
    Grass_2();
};

class Grass_3 : public Item_Grass {
public:
    Grass_3();
};
