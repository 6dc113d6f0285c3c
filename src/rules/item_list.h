#pragma once

#include <memory>
#include <vector>

#include "rules/item.h"

// Makes items. A family or index that names no item is logged and answered with a usable
// item: item 0 of the family, or the first tank.
class ItemList {
public:
    ItemList() = delete;

    // The four items of a family in index order; nothing for a value that is no family.
    static std::vector<std::unique_ptr<Item>> getItemList(ITEM_ID family);
    static std::unique_ptr<Item> getItem(ITEM_ID family, int index);
};
