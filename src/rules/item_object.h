#pragma once

#include "rules/item.h"

// An ornament for the tank. Raises the spawn weights of the rarer groups.
class Item_Object : public Item {
public:
    void applyEffect(WF_Manager* manager) override;
    const char* getExplain() const override;

protected:
    Item_Object(int index, int price, const char* picturePath, const char* shopPicturePath)
        : Item(ITEM_OBJECT, index, price, picturePath, shopPicturePath) {}
    // Fills the rule list with exactly this ornament's rules.
    virtual void setTableData() = 0;
};

class Object_0 : public Item_Object {
public:
    Object_0();

protected:
    void setTableData() override;
};

class Object_1 : public Item_Object {
public:
    Object_1();

protected:
    void setTableData() override;
};

class Object_2 : public Item_Object {
public:
    Object_2();

protected:
    void setTableData() override;
};

class Object_3 : public Item_Object {
public:
    Object_3();

protected:
    void setTableData() override;
};
