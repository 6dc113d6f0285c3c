/*
 * Applies a tank by filling its rule list and then handing the whole item to the table. The shared
 * base does both steps and makes the front sprite, while each concrete tank supplies its price,
 * pictures and rules.
 */
#include "rules/item_tank.h"

#include "model/table.h"
#include "texts/texts.h"

// The plain pointer is read from frontSprite_, so that member must stay declared before it. After
// takeFrontSprite it still points to the sprite, but only for as long as the new owner keeps it.
Item_Tank::Item_Tank(int index, int price, const char* backPicturePath, const char* frontPicturePath,
                     const char* shopPicturePath)
    : Item(ITEM_TANK, index, price, backPicturePath, shopPicturePath),
      frontPicturePath_(frontPicturePath),
      frontSprite_(makeSprite(frontPicturePath)),
      frontSpriteView_(frontSprite_.get()) {}

void Item_Tank::applyEffect(WF_Manager*) {
    // Called here and not in the constructor, where a virtual call could not reach the concrete
    // tank.
    setTableData();
    Table::changeTable(this);
}

const char* Item_Tank::getExplain() const {
    return Texts::get(TextKey::TankExplanation);
}

Tank_0::Tank_0()
    : Item_Tank(0, 0, "Image/Scenes/Game/Items/Aquarium/Aquarium_B_back.png",
                "Image/Scenes/Game/Items/Aquarium/Aquarium_B_front.png",
                "Image/Scenes/Shop/Aquarium/Aquarium_B.png") {}

void Tank_0::setTableData() {
    setRules({{0, 0, 0}});
}

Tank_1::Tank_1()
    : Item_Tank(1, 1000, "Image/Scenes/Game/Items/Aquarium/Aquarium_C_back.png",
                "Image/Scenes/Game/Items/Aquarium/Aquarium_C_front.png",
                "Image/Scenes/Shop/Aquarium/Aquarium_C.png") {}

void Tank_1::setTableData() {
    setRules({{0, 1, 100}});
}

Tank_2::Tank_2()
    : Item_Tank(2, 1500, "Image/Scenes/Game/Items/Aquarium/Aquarium_S_back.png",
                "Image/Scenes/Game/Items/Aquarium/Aquarium_S_front.png",
                "Image/Scenes/Shop/Aquarium/Aquarium_S.png") {}

void Tank_2::setTableData() {
    setRules({{0, 1, 200}, {0, 2, 10}});
}

Tank_3::Tank_3()
    : Item_Tank(3, 2000, "Image/Scenes/Game/Items/Aquarium/Aquarium_G_back.png",
                "Image/Scenes/Game/Items/Aquarium/Aquarium_G_front.png",
                "Image/Scenes/Shop/Aquarium/Aquarium_G.png") {}

void Tank_3::setTableData() {
    // The pair 0, 1 rises from 100 in Tank_1 to 200 and 500; Tank_2 and Tank_3 each add one pair.
    setRules({{0, 1, 500}, {0, 2, 100}, {0, 3, 10}});
}
