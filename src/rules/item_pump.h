#pragma once

#include <cstdint>

#include "rules/item.h"

// A water purifier: every water flea made from now on lives longer. It leaves the spawn
// weights alone.
class Item_Pump : public Item {
public:
    void applyEffect(WF_Manager* manager) override;
    const char* getExplain() const override;

protected:
    Item_Pump(int index, int price, std::int32_t lifeExtension, const char* picturePath,
              const char* shopPicturePath)
        : Item(ITEM_PUMP, index, price, picturePath, shopPicturePath), lifeExtension_(lifeExtension) {}

private:
    std::int32_t lifeExtension_;  // seconds added to the life of a new water flea
};

class Pump_0 : public Item_Pump {
public:
    Pump_0();
};

class Pump_1 : public Item_Pump {
public:
    Pump_1();
};

class Pump_2 : public Item_Pump {
public:
    Pump_2();
};

class Pump_3 : public Item_Pump {
public:
    Pump_3();
};
