/*
 * Turns a family and an index into a newly built item that the caller owns. getItem() picks the
 * family and makeOfFamily() the item within it; getItemList() calls getItem() for indexes 0 to 3.
 * Numbers that match nothing end in a log line and a fallback, not in a null pointer.
 */
#include "rules/item_list.h"

#include "engine/log.h"
#include "rules/item_grass.h"
#include "rules/item_object.h"
#include "rules/item_pump.h"
#include "rules/item_tank.h"

namespace {

constexpr const char* kUnknownFamilyLine = "アイテムの種類が判別できません";

bool isFamily(ITEM_ID family) {
    return family >= ITEM_TANK && family <= ITEM_GRASS;
}

template <class Item0, class Item1, class Item2, class Item3>
std::unique_ptr<Item> makeOfFamily(int index, const char* unknownIndexLine) {
    switch (index) {
    case 0: return std::make_unique<Item0>();
    case 1: return std::make_unique<Item1>();
    case 2: return std::make_unique<Item2>();
    case 3: return std::make_unique<Item3>();
    default:
        engine::Log::write(unknownIndexLine);
        return std::make_unique<Item0>();
    }
}

}  // namespace

std::vector<std::unique_ptr<Item>> ItemList::getItemList(ITEM_ID family) {
    std::vector<std::unique_ptr<Item>> items;
    // Without this check getItem() would answer each index with the first tank, and the list would
    // hold four of them.
    if (!isFamily(family)) {
        engine::Log::write(kUnknownFamilyLine);
        return items;
    }
    for (int index = 0; index < Item::kItemsPerFamily; ++index) items.push_back(getItem(family, index));
    return items;
}

std::unique_ptr<Item> ItemList::getItem(ITEM_ID family, int index) {
    switch (family) {
    case ITEM_TANK: return makeOfFamily<Tank_0, Tank_1, Tank_2, Tank_3>(index, "水槽の種類が判別できません");
    case ITEM_OBJECT:
        return makeOfFamily<Object_0, Object_1, Object_2, Object_3>(index, "置物の種類が判別できません");
    case ITEM_PUMP: return makeOfFamily<Pump_0, Pump_1, Pump_2, Pump_3>(index, "ポンプの種類が判別できません");
    case ITEM_GRASS:
        return makeOfFamily<Grass_0, Grass_1, Grass_2, Grass_3>(index, "水草の種類が判別できません");
    }
    // Reached by a value outside the four families, such as a number cast to ITEM_ID.
    engine::Log::write(kUnknownFamilyLine);
    return std::make_unique<Tank_0>();
}
