/*
 * Gives each ornament its bonus rules and hands them to the bonus table when it is applied.
 */
#include "rules/item_object.h"

#include "model/table.h"
#include "texts/texts.h"

void Item_Object::applyEffect(WF_Manager*) {
    // The constructors set no rules, so the list must be filled before changeTable() reads it.
    setTableData();
    Table::changeTable(this);
}

const char* Item_Object::getExplain() const {
    return Texts::get(TextKey::OrnamentExplanation);
}

Object_0::Object_0()
    : Item_Object(0, 0, "Image/Scenes/Game/Items/Object/Objet_1.png",
                  "Image/Scenes/Shop/Object/Objet_1_Shop.png") {}

void Object_0::setTableData() {
    setRules({{0, 0, 0}});
}

Object_1::Object_1()
    : Item_Object(1, 1000, "Image/Scenes/Game/Items/Object/Objet_2.png",
                  "Image/Scenes/Shop/Object/Objet_2_Shop.png") {}

void Object_1::setTableData() {
    setRules({{0, 1, 100}});
}

Object_2::Object_2()
    : Item_Object(2, 1500, "Image/Scenes/Game/Items/Object/Objet_3.png",
                  "Image/Scenes/Shop/Object/Objet_3_Shop.png") {}

void Object_2::setTableData() {
    setRules({{0, 1, 100}, {0, 2, 10}});
}

Object_3::Object_3()
    : Item_Object(3, 2000, "Image/Scenes/Game/Items/Object/Objet_4.png",
                  "Image/Scenes/Shop/Object/Objet_4_Shop.png") {}

void Object_3::setTableData() {
    // Each rule is row, group, fluctuation. Against Object_2, group 1 goes from 100 to 200 and
    // group 2 from 10 to 50, and group 3 is added.
    setRules({{0, 1, 200}, {0, 2, 50}, {0, 3, 5}});
}
