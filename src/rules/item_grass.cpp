/*
 * Shortens the wait between two spawns by a fixed cut per waterweed: 0, 10, 20 or 30 seconds.
 */
#include "rules/item_grass.h"

#include "model/wf_manager.h"
#include "texts/texts.h"

void Item_Grass::applyEffect(WF_Manager*) {
    // The interval is static, not held by the manager passed in, and each call subtracts again:
    // applying Grass_2 twice takes off 40 seconds.
    WF_Manager::createPurchase -= intervalCut_;
}

const char* Item_Grass::getExplain() const {
    return Texts::get(TextKey::WaterweedExplanation);
}

Grass_0::Grass_0()
    : Item_Grass(0, 0, 0, "Image/Scenes/Game/Items/Waterweed/Waterweed_1.png",
                 "Image/Scenes/Shop/Waterweed/Waterweed_1_Shop.png") {}

Grass_1::Grass_1()
    : Item_Grass(1, 1000, 10, "Image/Scenes/Game/Items/Waterweed/Waterweed_2.png",
                 "Image/Scenes/Shop/Waterweed/Waterweed_2_Shop.png") {}

Grass_2::Grass_2()
    : Item_Grass(2, 1500, 20, "Image/Scenes/Game/Items/Waterweed/Waterweed_3.png",
                 "Image/Scenes/Shop/Waterweed/Waterweed_3_Shop.png") {}

Grass_3::Grass_3()
    : Item_Grass(3, 2000, 30, "Image/Scenes/Game/Items/Waterweed/Waterweed_4.png",
                 "Image/Scenes/Shop/Waterweed/Waterweed_4_Shop.png") {}
