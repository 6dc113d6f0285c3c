/*
 * Water purifiers differ only in the values their constructors pass up; one shared effect adds a
 * purifier's seconds to a static total held by the manager.
 */
#include "rules/item_pump.h"

#include "model/wf_manager.h"
#include "texts/texts.h"

void Item_Pump::applyEffect(WF_Manager*) {
    // Adds rather than assigns, so TankRules::applyItems zeroes the total first; applying Pump_2
    // twice without that would give 120 seconds, not 60.
    WF_Manager::rotPurchase += lifeExtension_;
}

const char* Item_Pump::getExplain() const {
    return Texts::get(TextKey::PurifierExplanation);
}

Pump_0::Pump_0()
    : Item_Pump(0, 0, 0, "Image/Scenes/Game/Items/Water/Water_1.png",
                "Image/Scenes/Shop/Water/Water_1_Shop.png") {}

Pump_1::Pump_1()
    : Item_Pump(1, 1000, 30, "Image/Scenes/Game/Items/Water/Water_2.png",
                "Image/Scenes/Shop/Water/Water_2_Shop.png") {}

Pump_2::Pump_2()
    : Item_Pump(2, 1500, 60, "Image/Scenes/Game/Items/Water/Water_3.png",
                "Image/Scenes/Shop/Water/Water_3_Shop.png") {}

Pump_3::Pump_3()
    : Item_Pump(3, 2000, 120, "Image/Scenes/Game/Items/Water/Water_4.png",
                "Image/Scenes/Shop/Water/Water_4_Shop.png") {}
